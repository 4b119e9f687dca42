/*
 * Writes text to files with POSIX open, write and close, returning errno values instead of
 * throwing. writeAll loops until every byte is taken. appendWhole and writeWholeFile build on it
 * and undo a partial write, and systemReason turns the error number into text for the user. The
 * WriteBytes hook stands in for write(2) only inside writeAll; open, close and truncate are always
 * the system calls.
 */
#include "base/FileWrite.h"

#include "base/UiText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nimbrela {

int writeAll(int fd, std::string_view data, const WriteBytes& write) {
    while (!data.empty()) {
        // errno is cleared first, so a hook that returns -1 without setting errno yields EIO
        // rather than a stale value.
        errno = 0;
        const ssize_t n = write ? write(fd, data.data(), data.size()) : ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno != 0 ? errno : EIO;
        // A write that takes nothing would loop for ever: the device is full.
        if (n == 0) return ENOSPC;
        // A short write continues with the bytes that remain.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

namespace {

// Closes `fd`; 0, or the errno of a failed close (a network file system may
// report a failed write only here).
int closeFile(int fd) { return ::close(fd) == 0 ? 0 : errno; }

}  // namespace

WriteResult appendWhole(const std::string& path, std::string_view header, std::string_view text,
                        const WriteBytes& write) {
    bool created = true;
    // O_EXCL tells whether this call creates the file: an existing file fails with EEXIST and is
    // opened again without O_CREAT, and only a created file gets the header.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0) return {errno};
    struct stat before {};
    // The size before writing is the length to cut back to if the append fails.
    if (!created && ::fstat(fd, &before) != 0) {
        const int error = errno;
        ::close(fd);
        return {error};
    }
    int error = created ? writeAll(fd, header, write) : 0;
    if (error == 0) error = writeAll(fd, text, write);
    // Cut back while the file is still open: a path may be replaced meanwhile.
    if (error != 0 && !created) (void)::ftruncate(fd, before.st_size);
    const int closeError = closeFile(fd);
    if (error == 0 && closeError != 0) {
        error = closeError;
        // The descriptor is already closed, so a close that fails after good writes is undone by
        // cutting back through the path.
        if (!created) (void)::truncate(path.c_str(), before.st_size);
    }
    if (error != 0 && created) ::unlink(path.c_str());
    return {error};
}

WriteResult writeWholeFile(const std::string& path, std::string_view text, const WriteBytes& write) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {errno};
    int error = writeAll(fd, text, write);
    const int closeError = closeFile(fd);
    // A close error counts only when the writes succeeded, so the first error is the one returned.
    if (error == 0) error = closeError;
    if (error != 0) ::unlink(path.c_str());
    return {error};
}

std::string systemReason(int error) {
    switch (error) {
    case ENOSPC: return uiText("common", "ディスクの空きがありません");
    case EDQUOT: return uiText("common", "ディスク使用量の上限に達しました");
    case EFBIG: return uiText("common", "ファイルが大きすぎます");
    case EACCES:
    case EPERM: return uiText("common", "書き込む権限がありません");
    case EROFS: return uiText("common", "読み取り専用のファイルシステムです");
    case ENOENT: return uiText("common", "フォルダがありません");
    case ENOTDIR: return uiText("common", "フォルダの代わりにファイルがあります");
    case EISDIR: return uiText("common", "同じ名前のフォルダがあります");
    case EIO: return uiText("common", "入出力エラーが起きました");
    case EPIPE: return uiText("common", "出力先が閉じられました");
    case EMFILE:
    case ENFILE: return uiText("common", "開いているファイルが多すぎます");
    case ENAMETOOLONG: return uiText("common", "ファイル名が長すぎます");
    // Any other number falls back to the C library's text.
    default: return std::strerror(error);
    }
}

}  // namespace nimbrela
