/*
 * Copies the markers and looks up 速度牛's root by its site number; suduniuRoot stays empty if the
 * site table lacks that name.
 */
#include "search/detail_settings.h"

#include "extract/gbk_literal.h"
#include "search/site_table.h"

namespace search {

DetailSettings DetailSettingsFrom(const base::Settings& settings) {
    DetailSettings result;
    result.markers = settings.markers;
    if (const ResourceSite* site = SiteByName("速度牛"_gbk))
        result.suduniuRoot = settings.SiteRoot(site->number);
    return result;
}

}  // namespace search
