#pragma once
// What kind of source a result came from. It travels with the row, its record, its details
// and a favourite made of it; nothing tells it again from the source's name.

namespace search {

// One of the sixteen sites (or a category page), or a collection-API source, whose hits of
// one title are shown together and whose detail is an answer (JSON or XML), not a page.
enum class RowOrigin { Site, ApiSource };

}  // namespace search
