/*
 * Builds Prometheus text output: free functions escape label values and HELP text and format
 * numbers, and ExpositionWriter appends to a caller's string. The writer remembers the current
 * family's name, type and help until that family's first sample writes the header. family() only
 * records these, so each family needs its own call before its samples, and the views it is given
 * must stay valid until that family's last sample.
 */
#include "metrics/Exposition.h"

#include <charconv>
#include <cmath>

#include "wlan/Utf8.h"

namespace nimbrela {

namespace {

bool needsEscaping(std::string_view value) {
    for (const char c : value) {
        if (c == '\\' || c == '"' || c == '\n') return true;
    }
    return false;
}

const char* typeName(MetricType type) { return type == MetricType::Counter ? "counter" : "gauge"; }

}  // namespace

void appendLabelValue(std::string& out, std::string_view value) {
    // Most values (BSSIDs, bands, plain SSIDs) need nothing done.
    if (!needsEscaping(value) && isValidUtf8(value)) {
        out += value;
        return;
    }
    // decodeUtf8 moves i past each character it reads, and other characters are re-encoded with
    // appendUtf8, so valid text passes unchanged apart from the three escapes.
    for (size_t i = 0; i < value.size();) {
        const char32_t c = decodeUtf8(value, i);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        default: appendUtf8(out, c);
        }
    }
}

void appendHelpText(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
}

void appendSampleValue(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value > 0 ? "+Inf" : "-Inf";
    } else {
        // to_chars writes the shortest form that reads back as the same double, e.g. 42.0 as "42"
        // and 0.1 as "0.1"; 32 bytes hold any double.
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, value);
        out.append(text, result.ptr);
    }
}

void appendLabel(std::string& labels, std::string_view name, std::string_view value) {
    if (!labels.empty()) labels += ',';
    labels += name;
    labels += "=\"";
    appendLabelValue(labels, value);
    labels += '"';
}

void ExpositionWriter::family(std::string_view name, MetricType type, std::string_view help) {
    name_ = name;
    type_ = type;
    help_ = help;
    headerWritten_ = false;
}

void ExpositionWriter::startSample(std::string_view labels) {
    if (!headerWritten_) {
        out_ += "# HELP ";
        out_ += name_;
        out_ += ' ';
        appendHelpText(out_, help_);
        out_ += "\n# TYPE ";
        out_ += name_;
        out_ += ' ';
        out_ += typeName(type_);
        out_ += '\n';
        headerWritten_ = true;
    }
    out_ += name_;
    if (!labels.empty()) {
        out_ += '{';
        out_ += labels;
        out_ += '}';
    }
    out_ += ' ';
}

void ExpositionWriter::sample(std::string_view labels, double value) {
    startSample(labels);
    appendSampleValue(out_, value);
    out_ += '\n';
}

void ExpositionWriter::sample(std::string_view labels, std::string_view name, std::string_view value,
                              double sampleValue) {
    // The extra label goes onto a copy, so the caller's list stays as it is for later samples.
    std::string all(labels);
    appendLabel(all, name, value);
    sample(all, sampleValue);
}

}  // namespace nimbrela
