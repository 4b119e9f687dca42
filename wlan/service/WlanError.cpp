/*
 * Maps a kernel errno to the service's WlanError, folding related codes into one category and any
 * unlisted code into Generic.
 */
#include "wlan/service/WlanError.h"

#include <cerrno>

namespace nimbrela {

WlanError statusOfErrno(int error) {
    switch (error) {
    case 0: return WlanError::None;
    case EPERM:
    case EACCES: return WlanError::AccessDenied;
    case EBUSY:
    case EAGAIN:
    case EINPROGRESS: return WlanError::Busy;
    case ENODEV:
    case ENOENT:
    case ENXIO: return WlanError::NotFound;
    case ENETDOWN:
    case ENOLINK:
    // A radio blocked by rfkill counts as a wrong state, not a missing device.
    case ERFKILL:
    case ENOTCONN: return WlanError::InvalidState;
    case EOPNOTSUPP:
    case EAFNOSUPPORT: return WlanError::NotSupported;
    default: return WlanError::Generic;
    }
}

}  // namespace nimbrela
