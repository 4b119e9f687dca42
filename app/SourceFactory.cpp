#include "app/SourceFactory.h"

#include "wlan/demo/DemoService.h"

namespace nimbrela {

SourceResult makeWlanService(const CommandLine& cl) {
    SourceResult result;
    switch (cl.source.kind) {
    case SourceSpec::Kind::Demo:
        result.service = std::make_unique<DemoService>(cl.seed);
        break;
    case SourceSpec::Kind::Nl80211:
        result.error = "nl80211 の取得元はまだ使えません";
        break;
    case SourceSpec::Kind::Capture:
        result.error = "キャプチャの取得元はまだ使えません";
        break;
    }
    return result;
}

}  // namespace nimbrela
