# The codes of the shipped message catalogue as a C++ table (base/catalogocodigos.h), so that a
# code written in the program (u"0101"_msg, base/codigomensagem.h) that the catalogue lacks does
# not build. Regenerated whenever the catalogue changes.
set(_catalogue ${CMAKE_SOURCE_DIR}/data/reference/tb8MSG.csv)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_catalogue})
file(STRINGS ${_catalogue} _lines REGEX "^[0-9][0-9][0-9][0-9],")
set(PAVENO_MESSAGE_CODES "")
foreach(_line IN LISTS _lines)
  string(SUBSTRING "${_line}" 0 4 _code)
  string(APPEND PAVENO_MESSAGE_CODES "    u\"${_code}\",\n")
endforeach()
list(LENGTH _lines _count)
if(_count LESS 100)
  message(FATAL_ERROR "${_catalogue}: only ${_count} message codes found")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/catalogocodigos.h.in ${CMAKE_BINARY_DIR}/generated/base/catalogocodigos.h @ONLY)
