// web/ sits below search/: from the web layer's include root this include must not be found.
#include "search/site_table.h"
