/*
 * A stream buffer that gathers output in a fixed buffer and writes it to a file descriptor through
 * writeAll, remembering the first write error instead of throwing. After an error it drops all
 * later output. finishOutput flushes the stream at the end and turns a remembered error into a
 * message and exit status 1.
 */
#include "app/CheckedOutput.h"

#include "base/UiText.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <utility>

namespace nimbrela {

CheckedOutput::CheckedOutput(int fd, WriteBytes write) : fd_(fd), write_(std::move(write)) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// The put area is reset before the write, so after a failure the buffer is free again and the
// pending bytes are dropped.
bool CheckedOutput::drain() {
    const std::string_view pending(pbase(), static_cast<size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (error_ == 0 && !pending.empty()) error_ = writeAll(fd_, pending, write_);
    return error_ == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize CheckedOutput::xsputn(const char* data, std::streamsize size) {
    if (error_ != 0) return 0;
    std::streamsize done = 0;
    while (done < size) {
        // A full buffer is drained only while bytes remain to copy; after a failed drain, the
        // bytes copied so far are reported as written.
        if (pptr() == epptr() && !drain()) return done;
        const std::streamsize room = epptr() - pptr();
        const std::streamsize n = std::min(room, size - done);
        traits_type::copy(pptr(), data + done, static_cast<size_t>(n));
        pbump(static_cast<int>(n));
        done += n;
    }
    return done;
}

int CheckedOutput::sync() { return drain() ? 0 : -1; }

int finishOutput(std::ostream& out, const CheckedOutput& sink, std::ostream& err, int status) {
    out.flush();
    if (sink.error() == 0) return status;
    err << uiText("app", "nimbrela: 標準出力に書き込めません: ") << systemReason(sink.error()) << "\n";
    err.flush();
    return 1;
}

}  // namespace nimbrela
