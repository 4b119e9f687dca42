#include "wlan/service/WlanError.h"

#include <cerrno>

namespace nimbrela {

uint32_t statusOfErrno(int error) {
    switch (error) {
    case 0: return kWlanOk;
    case EPERM:
    case EACCES: return kWlanErrorAccessDenied;
    case EBUSY:
    case EAGAIN:
    case EINPROGRESS: return kWlanErrorBusy;
    case ENODEV:
    case ENOENT:
    case ENXIO: return kWlanErrorNotFound;
    case ENETDOWN:
    case ENOLINK:
    case ERFKILL:
    case ENOTCONN: return kWlanErrorInvalidState;
    case EOPNOTSUPP:
    case EAFNOSUPPORT: return kWlanErrorNotSupported;
    default: return kWlanErrorGeneric;
    }
}

}  // namespace nimbrela
