# Writes a C++ source that holds every file under ROOT, for app::Templates():
#   cmake -DROOT=<folder> -DOUTPUT=<file.cpp> -P EmbedFiles.cmake
# Each byte is written as an escape, so that no file's text can end a string or become code.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
# Git's settings for the folder are not a template.
list(FILTER files EXCLUDE REGEX "(^|/)\\.gitattributes$")
list(SORT files)
set(arrays "")
set(table "")
set(index 0)
foreach(file ${files})
  file(READ ${ROOT}/${file} bytes HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
  # One piece of the literal per 32 bytes (128 characters of escapes).
  string(LENGTH "${bytes}" length)
  set(literal "")
  foreach(start RANGE 0 ${length} 128)
    string(SUBSTRING "${bytes}" ${start} 128 piece)
    string(APPEND literal "\n    \"${piece}\"")
  endforeach()
  string(APPEND arrays "constexpr char kFile${index}[] =${literal};\n")
  string(APPEND table "    {\"${file}\", {kFile${index}, sizeof kFile${index} - 1}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
  "// Made from app/scaffold/templates by cmake/EmbedFiles.cmake when the program is built.\n"
  "#include \"scaffold/Templates.h\"\n\n"
  "namespace app {\nnamespace {\n\n"
  "${arrays}\n"
  "constexpr TemplateFile kTemplates[] = {\n${table}};\n\n"
  "}  // namespace\n\n"
  "std::span<const TemplateFile> Templates() { return kTemplates; }\n\n"
  "}  // namespace app\n")
# Unchanged templates leave the source alone, so that nothing compiles again.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
