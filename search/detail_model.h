#pragma once
// The detail part of the search section without the window: the cover box, the copy hint,
// the twelve SourceButtons and the selected result's values, driven by row selections and
// by the reports of their DetailWorkers. The window's report door lets only the newest
// selection's reports reach it.
#include <array>
#include <optional>
#include <vector>

#include "extract/text.h"
#include "search/detail_worker.h"
#include "search/play_source.h"

namespace search {

enum class CoverContent {
    Advert,   // AdvertPicture: at start and after a search start
    Empty,    // cleared by a selection, or an unreadable cover
    Loading,  // the LoadingPicture
    Picture,  // the cover read from its address
};

class DetailModel final {
public:
    // A row became current: clears the cover and the episode texts, shows the hint, and
    // gives the request for the new selection's worker.
    DetailRequest Select(const Text& site, const Text& address, const DetailSettings& settings,
                         RowOrigin origin = RowOrigin::Site);

    // The newest selection's worker reports, carried to the UI thread.
    void ShowLoadingPicture();
    void ShowCover(const Bytes& picture);
    void DetailLoaded(const Text& page, const DetailResult& result);

    // Enter or 搜全网: the advert comes back and the hint is emptied; buttons and
    // episodes stay, an API row's lines go (their buttons would open a hit no longer listed).
    void SearchStarted();

    // A click on the cover: the hint reads "图片地址已复制"; the text to put on the
    // clipboard, nullopt when nothing is copied.
    std::optional<Text> CopyCover();

    CoverContent Cover() const { return cover_; }
    const Bytes& CoverPicture() const { return coverPicture_; }
    bool HintVisible() const { return hintVisible_; }
    const Text& HintText() const { return hintText_; }
    bool ButtonEnabled(PlaySource source) const {
        return enabled_[static_cast<std::size_t>(source)];
    }
    const EpisodeTexts& Episodes() const { return episodes_; }
    // An API row's play lines (none for a site's row): shown in place of the twelve buttons.
    const std::vector<PlayLine>& Lines() const { return lines_; }
    const Text& Site() const { return site_; }
    RowOrigin Origin() const { return origin_; }
    const Text& Address() const { return address_; }
    // The newest load's cover address; "" when it had none.
    const Text& CoverAddress() const { return coverAddress_; }
    const Text& Page() const { return page_; }

private:
    Text site_, address_, page_, coverAddress_;
    // A collection-API source's row: page_ is its answer (JSON or XML).
    RowOrigin origin_ = RowOrigin::Site;
    Text apiCopyText_;  // what page_ read as such an answer gives a cover click to copy
    EpisodeTexts episodes_;
    std::vector<PlayLine> lines_;
    // Nothing selected, nothing to open: a SourceButton would open an empty player.
    std::array<bool, kPlaySourceCount> enabled_ = {};
    CoverContent cover_ = CoverContent::Advert;
    Bytes coverPicture_;
    bool hintVisible_ = false;
    Text hintText_;
};

}  // namespace search
