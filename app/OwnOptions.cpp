/*
 * Splits a command's own arguments into positional operands and name/value option pairs, and
 * parses the decimal numbers those values hold. The constructor walks the arguments once and stops
 * at the first error. After that, all and last look values up by name. projectOperand and the
 * parsers let commands such as plan check their operand and numeric values.
 */
#include "app/OwnOptions.h"

#include "base/UiText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nimbrela {

OwnOptions::OwnOptions(const std::vector<std::string>& extra, std::initializer_list<std::string_view> known) {
    // The loop ends at the first error, so error_ names only the first bad argument and later
    // arguments are never read.
    for (size_t i = 0; i < extra.size() && error_.empty(); ++i) {
        const std::string& arg = extra[i];
        if (arg.rfind("--", 0) != 0) {
            positional_.push_back(arg);
            continue;
        }
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            error_ = uiText("app", "不明なオプションです: ") + name;
        } else if (eq != std::string::npos) {
            values_.emplace_back(name, arg.substr(eq + 1));
        } else if (i + 1 < extra.size()) {
            // Without '=', the next argument is taken as the value even when it starts with "--",
            // so "--floor --wall" gives --floor the value "--wall".
            values_.emplace_back(name, extra[++i]);
        } else {
            error_ = withArgs(uiText("app", "オプション %1 に値がありません"), {name});
        }
    }
}

std::optional<std::string> projectOperand(const OwnOptions& options, std::string& error) {
    if (options.positional().size() == 1) return options.positional()[0];
    error = options.positional().empty() ? uiText("app", "プロジェクトファイルを指定してください")
                                         : uiText("app", "不明な引数です: ") + options.positional()[1];
    return std::nullopt;
}

std::vector<std::string> OwnOptions::all(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& [n, v] : values_) {
        if (n == name) out.push_back(v);
    }
    return out;
}

std::optional<std::string> OwnOptions::last(std::string_view name) const {
    const auto values = all(name);
    if (values.empty()) return std::nullopt;
    return values.back();
}

std::optional<double> parseDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // Only fixed format is accepted, so "1e3" stops at 'e' and fails the end check; the whole text
    // must be consumed, so "0.5x" fails too.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::pair<double, double>> parseDecimalPair(std::string_view text) {
    // Splits at the first comma only, so "1,2,3" fails because "2,3" is not one number.
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto a = parseDecimal(text.substr(0, comma)), b = parseDecimal(text.substr(comma + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

}  // namespace nimbrela
