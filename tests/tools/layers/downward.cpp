// The same root finds the web layer's own headers and those of the layers below it.
#include "extract/text.h"
#include "web/fetch_page.h"
