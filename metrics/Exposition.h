#pragma once

// Writes the Prometheus text exposition format, version 0.0.4: per metric
// family a HELP and a TYPE line, then its samples. A family's two header lines
// are written with its first sample, so a family without samples leaves no
// trace. Numbers are written without the locale; label values are escaped as
// the format requires and kept valid UTF-8.

#include <string>
#include <string_view>

namespace nimbrela {

inline constexpr std::string_view kExpositionContentType = "text/plain; version=0.0.4; charset=utf-8";

enum class MetricType { Counter, Gauge };

// Appends `value` with backslash, double quote and line feed escaped; bytes that
// are not UTF-8 become U+FFFD, so the scrape never carries broken text.
void appendLabelValue(std::string& out, std::string_view value);
// Appends `text` with backslash and line feed escaped, as HELP lines need.
void appendHelpText(std::string& out, std::string_view text);
// Shortest decimal form that reads back as the same double (whole numbers
// without a point); "NaN", "+Inf", "-Inf".
void appendSampleValue(std::string& out, double value);

// Appends `name="value"` (escaped) to a label list, with a comma before it
// when the list is not empty.
void appendLabel(std::string& labels, std::string_view name, std::string_view value);

class ExpositionWriter {
public:
    explicit ExpositionWriter(std::string& out) : out_(out) {}

    // Starts a family; its header is written with its first sample.
    void family(std::string_view name, MetricType type, std::string_view help);
    // One sample of the current family. `labels` is a ready label list
    // (`a="x",b="y"`, already escaped) or empty.
    void sample(std::string_view labels, double value);
    // The same with one more label after `labels`.
    void sample(std::string_view labels, std::string_view name, std::string_view value, double sampleValue);

private:
    void startSample(std::string_view labels);

    std::string& out_;
    std::string_view name_;
    std::string_view help_;
    MetricType type_ = MetricType::Gauge;
    bool headerWritten_ = true;
};

}  // namespace nimbrela
