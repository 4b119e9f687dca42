/*
 * Reads single numbers and strings out of an iperf3 JSON report without building a tree: a Reader
 * cursor walks into the object for each key of a path, skipping sibling values, and stops at the
 * target value. Each jsonNumber or jsonText call starts a fresh Reader at the text's start, and
 * iperfOutcome combines a few such lookups into a TestOutcome.
 */
#include "survey/active/IperfJson.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/UiText.h"

namespace nimbrela::survey {

namespace {

// Bounds both the nesting skipValue recurses into and a path's length, keeping recursion depth
// finite on deeply nested text.
constexpr int kMaxDepth = 64;

// A cursor over the text that skips values it is not asked for and walks
// into the ones on the path.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    bool take(char c) {
        space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    char peek() {
        space();
        return at_ < text_.size() ? text_[at_] : '\0';
    }

    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            const char e = text_[at_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u':
                // Kept as written: the reports' texts are ASCII.
                if (at_ + 4 > text_.size()) return std::nullopt;
                out += "\\u";
                out += text_.substr(at_, 4);
                at_ += 4;
                break;
            default: out += e; break;
            }
        }
        return std::nullopt;
    }

    std::optional<double> number() {
        space();
        const size_t start = at_;
        // Collects every character a JSON number may contain, then requires strtod to consume them
        // all: "1.2.3" or "--1" fail, and "1e999" fails as not finite.
        while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
                                      text_[at_] == '+' || text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E'))
            ++at_;
        if (at_ == start) return std::nullopt;
        const std::string digits(text_.substr(start, at_ - start));
        char* end = nullptr;
        const double v = std::strtod(digits.c_str(), &end);  // the C locale: the program never sets another for numbers
        if (end != digits.c_str() + digits.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    }

    // Moves the cursor past one value of any kind; each member of an object must be a string key,
    // a colon and a value, and an empty {} or [] is accepted at once.
    bool skipValue(int depth) {
        if (depth > kMaxDepth) return false;
        const char c = peek();
        if (c == '"') return string().has_value();
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            take(c);
            if (take(close)) return true;
            do {
                if (c == '{' && (!string() || !take(':'))) return false;
                if (!skipValue(depth + 1)) return false;
            } while (take(','));
            return take(close);
        }
        // peek has already skipped spaces, so each literal is compared at the value's first
        // character.
        for (std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(at_, word.size()) == word) {
                at_ += word.size();
                return true;
            }
        }
        return number().has_value();
    }

    // Moves to the value of `key` in the object at the cursor.
    bool enter(std::string_view key) {
        // Searches only the direct members of this object, and the first match wins; it returns
        // with the cursor just after that key's colon, while an empty object or a missing key
        // gives false.
        if (!take('{')) return false;
        if (peek() == '}') return false;
        do {
            const auto name = string();
            if (!name || !take(':')) return false;
            if (*name == key) return true;
            if (!skipValue(1)) return false;
        } while (take(','));
        return false;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// An empty path is refused, so a bare top-level value is never read.
bool walk(Reader& r, std::initializer_list<std::string_view> path) {
    if (path.size() == 0 || path.size() > kMaxDepth) return false;
    for (std::string_view key : path) {
        if (!r.enter(key)) return false;
    }
    return true;
}

}  // namespace

std::optional<double> jsonNumber(std::string_view json, std::initializer_list<std::string_view> path) {
    Reader r(json);
    if (!walk(r, path)) return std::nullopt;
    // Text after the number is not examined.
    return r.number();
}

std::optional<std::string> jsonText(std::string_view json, std::initializer_list<std::string_view> path) {
    Reader r(json);
    if (!walk(r, path)) return std::nullopt;
    return r.string();
}

TestOutcome iperfOutcome(ActiveTest test, std::string_view json) {
    // A top-level "error" string takes precedence over any figures in the same report.
    if (const auto error = jsonText(json, {"error"})) return TestFailure{*error};
    if (test == ActiveTest::Udp) {
        const auto bps = jsonNumber(json, {"end", "sum", "bits_per_second"});
        const auto jitter = jsonNumber(json, {"end", "sum", "jitter_ms"});
        const auto loss = jsonNumber(json, {"end", "sum", "lost_percent"});
        if (!bps || !jitter || !loss) return TestFailure{uiText("survey", "サーバの報告に UDP の結果がありません")};
        // Bits per second become Mbit/s: 941200000 gives 941.2.
        return UdpQuality{*bps / 1e6, *jitter, *loss};
    }
    const auto bps = jsonNumber(json, {"end", "sum_received", "bits_per_second"});
    if (!bps) return TestFailure{uiText("survey", "サーバの報告に TCP の結果がありません")};
    return Throughput{*bps / 1e6};
}

}  // namespace nimbrela::survey
