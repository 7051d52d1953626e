# Script run at build time: writes SOURCE, a C++ file that holds the bytes of INPUT as an
# array and enters them into the asset table under NAME.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(size EQUAL 0)
  set(bytes "0")
else()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n  " bytes "${bytes}")
endif()
file(WRITE "${SOURCE}.tmp" "// Generated from ${INPUT}; do not edit.
#include <assets.h>

namespace {

const std::uint8_t kBytes[] = {
  ${bytes}
};
const qvassets::TAssetRegistration kRegistration(\"${NAME}\", kBytes, ${size});

} // namespace
")
file(RENAME "${SOURCE}.tmp" "${SOURCE}")
