#include "search/detail_settings.h"

#include "search/site_table.h"

namespace search {

DetailSettings DetailSettingsFrom(const app::Settings& settings) {
    const app::PlatformMarkers& m = settings.markers;
    DetailSettings result;
    result.markers = {m.tencent, m.leTV, m.pptv, m.iqiyi, m.sohu, m.youku, m.mangoTV, m.wasu, m.cloudPlay};
    if (const ResourceSite* site = SiteByName("速度牛")) result.suduniuRoot = settings.SiteRoot(site->number);
    // The search has written the problems of [apisites] already.
    result.apiSources = ReadApiSources(settings).sources;
    return result;
}

}  // namespace search
