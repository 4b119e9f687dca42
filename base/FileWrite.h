#pragma once

// Writes to the user's files that keep whole rows or nothing: an append that
// fails part-way is cut back to the length the file had before it, and a file
// written whole is removed again when its writing fails. Every failure comes
// back with the system's error number, so the caller can say why.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nimbrela {

// A write's outcome: 0, or the errno of the first step that failed.
struct WriteResult {
    int error = 0;
    bool ok() const { return error == 0; }
};

// How bytes reach an open file, as write(2): the count written, or -1 with
// errno set. Empty means write(2) itself; tests put in one that fails on demand.
using WriteBytes = std::function<ssize_t(int fd, const void* data, size_t size)>;

// Writes all of `data` to `fd`, carrying on after short writes and signals;
// 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view data, const WriteBytes& write = {});

// Appends `text` to the file at `path`, with `header` in front when this call
// creates the file. On any failure the file is cut back to its length before
// the call (a file this call created is removed), so it never holds a part
// of a row and the next append starts on a line of its own.
WriteResult appendWhole(const std::string& path, std::string_view header, std::string_view text,
                        const WriteBytes& write = {});

// Creates or replaces the file at `path` with `text`; a failed write leaves
// no file behind.
WriteResult writeWholeFile(const std::string& path, std::string_view text, const WriteBytes& write = {});

// The system's reason for an error number as the user reads it: Japanese for
// the failures a log file meets (a full disk, no permission, ...), else the
// C library's text.
std::string systemReason(int error);

}  // namespace nimbrela
