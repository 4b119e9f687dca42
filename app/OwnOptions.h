#pragma once

// The arguments a command reads itself (the command line's `extra`): its
// file names and its own options with their values ("--name value" or
// "--name=value"; an option given twice keeps both values in order).

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrela {

class OwnOptions {
public:
    OwnOptions(const std::vector<std::string>& extra, std::initializer_list<std::string_view> known);

    // Empty when every argument was understood.
    const std::string& error() const { return error_; }
    const std::vector<std::string>& positional() const { return positional_; }
    std::vector<std::string> all(std::string_view name) const;
    std::optional<std::string> last(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> positional_;
    std::string error_;
};

// The one operand of a command that takes a project file: the file, or
// nullopt with `error` set when there is none or more than one.
std::optional<std::string> projectOperand(const OwnOptions& options, std::string& error);

// A whole decimal number ("0.05", "-3"), nullopt for anything else.
std::optional<double> parseDecimal(std::string_view text);
// "X,Y" as two decimal numbers.
std::optional<std::pair<double, double>> parseDecimalPair(std::string_view text);

}  // namespace nimbrela
