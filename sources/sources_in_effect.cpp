/*
 * Builds the values a search works with. The list overload puts the list's sources into a copy of
 * the settings and hands that to the settings-only overload, so both share one construction.
 */
#include "sources/sources_in_effect.h"

#include "search/detail_settings.h"

namespace sources {

SourcesInEffect SourcesInEffectOf(const base::Settings& settings) {
    return {settings.siteRoots,
            {search::ReadApiSources(settings).sources, settings.siteTimeoutSeconds,
             settings.apiPages, settings.apiParallel},
            search::DetailSettingsFrom(settings)};
}

SourcesInEffect SourcesInEffectOf(const SourceList& list, const base::Settings& settings) {
    base::Settings edited = settings;
    edited.apiSites.clear();
    for (const auto& source : list.All()) {
        if (source.IsSite()) {
            // An off site gets an empty root, replacing whatever root the settings held.
            Text root = source.on ? source.address : Text{};
            // Roots are used as lizhou.ini gives them: without a final "/".
            while (!root.empty() && root.back() == '/') root.pop_back();
            // Sites count from 1, roots from 0: site 16 fills index 15.
            edited.siteRoots[static_cast<std::size_t>(source.site - 1)] = std::move(root);
        } else if (source.on) {
            edited.apiSites.push_back({source.name, source.address});
        }
    }
    return SourcesInEffectOf(edited);
}

}  // namespace sources
