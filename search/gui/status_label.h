#pragma once
// The status label 透明标签_状态 of the search section: it lies over the result list, so it
// must stay readable on any row without hiding the rows below it. Its tooltip is the
// record of the site whose status text it shows.
#include <optional>

#include "extract/text.h"
#include "search/site_record.h"

class QLabel;
class QTreeWidget;
class QWidget;

namespace search::gui {

// below: the widget under the label (the list's viewport), which shows its tooltip.
QLabel* MakeStatusLabel(QWidget* page, QWidget* below);
void ShowStatus(QLabel& label, const Text& status, const std::optional<SiteRecord>& record);
// Keeps the label in its place while the rows leave it free, else just below the last row,
// else (the rows fill the list) under the list: never over a row.
void PlaceStatusLabel(QLabel& label, const QTreeWidget& list);

}  // namespace search::gui
