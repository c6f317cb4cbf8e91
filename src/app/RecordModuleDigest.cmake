# Writes OUTPUT, a C++ source recording the size and the SHA-256 of the file
# MODULE, which the program checks the mail module against before it loads
# it. Run by the build after each link of the module:
#   cmake -DMODULE=<module file> -DOUTPUT=<source> -P RecordModuleDigest.cmake
file(SIZE "${MODULE}" size)
file(SHA256 "${MODULE}" digest)
set(text "// Made by the build from the mail module it linked; see src/app/CMakeLists.txt.
#include \"app/MailModuleDigest.h\"

const qint64 BuiltMailModuleSize = ${size};
const char BuiltMailModuleSha256[] = \"${digest}\";
")
# Rewritten only when it changes, so that an unchanged module rebuilds nothing.
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
