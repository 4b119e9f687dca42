/*
 * Converts between Band values and their short texts. Every text that is not one of the three band
 * texts, "?" included, reads back as Unknown.
 */
#include "wlan/Band.h"

namespace nimbrela {

std::string_view bandText(Band band) {
    switch (band) {
    case Band::Ghz2_4: return "2.4G";
    case Band::Ghz5: return "5G";
    case Band::Ghz6: return "6G";
    case Band::Unknown: break;
    }
    return "?";
}

Band bandFromText(std::string_view text) {
    // bandFromText uses bandText for the comparison, so a text written by bandText always reads
    // back as the same band.
    for (Band band : {Band::Ghz2_4, Band::Ghz5, Band::Ghz6}) {
        if (bandText(band) == text) return band;
    }
    return Band::Unknown;
}

}  // namespace nimbrela
