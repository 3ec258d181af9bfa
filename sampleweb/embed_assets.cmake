# cmake -DOUTPUT=file.cpp -DINPUTS="a.jpg|b.jpg" -P embed_assets.cmake
# Writes a source defining sampleweb::Asset(name) over the bytes of the inputs.
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(entries "")
set(arrays "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name "${input}" NAME)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "const unsigned char kAsset${index}[] = {\n${bytes}\n};\n")
  string(APPEND entries "    {\"${name}\", kAsset${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from sampleweb/assets by embed_assets.cmake.
#include \"sampleweb/assets.h\"

#include <cstddef>

namespace sampleweb {
namespace {

${arrays}
struct Entry {
    std::string_view name;
    const unsigned char* bytes;
    std::size_t size;
};

const Entry kEntries[] = {
${entries}};

}  // namespace

std::string_view Asset(std::string_view fileName) {
    for (const Entry& entry : kEntries) {
        if (entry.name == fileName) return {reinterpret_cast<const char*>(entry.bytes), entry.size};
    }
    return {};
}

}  // namespace sampleweb
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
