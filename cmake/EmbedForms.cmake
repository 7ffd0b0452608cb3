# Writes OUT: a C++ source that registers each file of FILES (form
# descriptions) under its name without extension.
set(body "")
foreach(f IN LISTS FILES)
  get_filename_component(name ${f} NAME_WE)
  file(READ ${f} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "  {\n    static const char data[] = {${bytes} 0};\n"
                     "    RegisterFormText(\"${name}\", std::string(data, sizeof data - 1));\n  }\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from forms/*.form; do not edit.\n#include <string>\n\n"
  "#include \"platform/ui/formfile.h\"\n\nvoid RegisterEmbeddedForms() {\n${body}}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
