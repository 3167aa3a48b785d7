# cmake -DFONT_OUT=<path> -P copy_font.cmake
cmake_minimum_required(VERSION 3.25)
# The game's text face is NanumGothic from fonts-nanum. fontconfig falls back to any other face when it is missing,
# so the family it answers is checked before the file is copied: a fallback would lose the Hangul glyphs.
execute_process(
  COMMAND fc-match -f "%{family}|%{file}" "NanumGothic:style=Regular"
  OUTPUT_VARIABLE match
  RESULT_VARIABLE status)
string(REPLACE "|" ";" fields "${match}")
list(LENGTH fields field_count)
if(NOT status EQUAL 0 OR NOT field_count EQUAL 2)
  message(FATAL_ERROR "fc-match could not look up NanumGothic (install fonts-nanum and fontconfig)")
endif()
list(GET fields 0 family)
list(GET fields 1 file)
string(REPLACE "," ";" family_names "${family}")
if(NOT "NanumGothic" IN_LIST family_names)
  message(FATAL_ERROR "NanumGothic is not installed (fontconfig offers '${family}'); install fonts-nanum")
endif()
get_filename_component(out_dir "${FONT_OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(COPY_FILE "${file}" "${FONT_OUT}" ONLY_IF_DIFFERENT)
