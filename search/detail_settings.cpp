#include "search/detail_settings.h"

#include "extract/gbk_literal.h"
#include "search/site_table.h"

namespace search {

DetailSettings DetailSettingsFrom(const app::Settings& settings) {
    const app::PlatformMarkers& m = settings.markers;
    DetailSettings result;
    result.markers = {m.tencent, m.leTV, m.pptv, m.iqiyi, m.sohu, m.youku, m.mangoTV, m.wasu, m.cloudPlay};
    if (const ResourceSite* site = SiteByName("速度牛"_gbk)) result.suduniuRoot = settings.SiteRoot(site->number);
    return result;
}

}  // namespace search
