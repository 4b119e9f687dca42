#pragma once

// Standard output of the commands: a buffer written with write(2) that keeps
// the first error, so that a survey redirected to a full disk or into a closed
// pipe ends with the reason and exit status 1, never "successfully" with
// nothing written. Once a write has failed, the rest is dropped and the
// stream reports failure, so a long run stops instead of scanning on.

#include <unistd.h>

#include <array>
#include <iosfwd>
#include <streambuf>

#include "base/FileWrite.h"

namespace nimbrela {

class CheckedOutput : public std::streambuf {
public:
    // `write` puts the bytes out (empty: write(2)); tests make it fail.
    explicit CheckedOutput(int fd = STDOUT_FILENO, WriteBytes write = {});

    // The errno of the first failed write, 0 while all went out.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool drain();

    int fd_;
    WriteBytes write_;
    std::array<char, 64 * 1024> buffer_{};
    int error_ = 0;
};

// Flushes `out` (whose buffer is `sink`) and gives the exit status: `status`
// when everything was written, else 1 after one line on `err` with the reason,
// e.g. "nimbrela: 標準出力に書き込めません: ディスクの空きがありません".
int finishOutput(std::ostream& out, const CheckedOutput& sink, std::ostream& err, int status);

}  // namespace nimbrela
