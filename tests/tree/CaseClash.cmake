# Fails when two paths of the tree differ only in case (Foo.h and foo.h, or the
# folders Game/ and game/): a checkout on a case-insensitive file system keeps
# one of them. Files git tracks or would add are checked; without git, every file
# outside build/ and .git/.
#   cmake -DROOT=<source tree> -P CaseClash.cmake
if(NOT ROOT)
  message(FATAL_ERROR "CaseClash.cmake: pass -DROOT=<source tree>")
endif()

find_program(GIT git)
set(files)
if(GIT AND EXISTS ${ROOT}/.git)
  execute_process(COMMAND ${GIT} -C ${ROOT} ls-files --cached --others --exclude-standard
    OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    string(REPLACE "\n" ";" files "${listed}")
  endif()
endif()
if(NOT files)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
  list(FILTER files EXCLUDE REGEX "^(build|\\.git)/")
endif()

# Every file and every folder above it, once.
set(paths)
foreach(f IN LISTS files)
  while(f)
    list(APPEND paths "${f}")
    get_filename_component(f "${f}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES paths)

# Sorted by the lower-case form ("//" never occurs in a path), clashes are neighbours.
set(keyed)
foreach(p IN LISTS paths)
  string(TOLOWER "${p}" key)
  list(APPEND keyed "${key}//${p}")
endforeach()
list(SORT keyed)
set(clashes)
set(lastKey "")
set(lastPath "")
foreach(entry IN LISTS keyed)
  string(FIND "${entry}" "//" at)
  string(SUBSTRING "${entry}" 0 ${at} key)
  math(EXPR from "${at} + 2")
  string(SUBSTRING "${entry}" ${from} -1 path)
  if(key STREQUAL lastKey)
    list(APPEND clashes "${lastPath} and ${path}")
  endif()
  set(lastKey "${key}")
  set(lastPath "${path}")
endforeach()

if(clashes)
  list(JOIN clashes "\n  " text)
  message(FATAL_ERROR "paths that differ only in case:\n  ${text}")
endif()
list(LENGTH paths count)
message(STATUS "${count} paths, none differing only in case")
