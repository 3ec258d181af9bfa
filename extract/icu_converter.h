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

// The same, stopping at the first error, so an unassigned code reads as none rather than
// as a substitute.
inline Converter OpenStoppingConverter(const char* name) {
    Converter converter = OpenConverter(name);
    if (!converter) return converter;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    return converter;
}

}  // namespace extract
