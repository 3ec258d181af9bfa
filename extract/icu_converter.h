#pragma once
// An ICU converter owned by a unique_ptr, and opening one by name.
#include <unicode/ucnv.h>

#include <memory>

namespace extract {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Null when ICU has no such converter.
inline Converter OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    // ICU reports ambiguous aliases (windows-936, windows-1252) as a warning.
    if (!U_SUCCESS(status)) return nullptr;
    return converter;
}

}  // namespace extract
