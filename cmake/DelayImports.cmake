# Delay-import libraries: a DLL linked through one is loaded at the first call
# into it, not at process start. Made at configure time with mingw-w64's
# dlltool from the functions (never the data: a delay import cannot carry data)
# that the toolchain's ordinary import library names.

# Makes lib<name>-delay.a for <dll> from a .def naming the given functions.
function(cardbridge_delay_library out_var name dll)
  set(dir ${CMAKE_BINARY_DIR}/delayimp)
  file(MAKE_DIRECTORY ${dir})
  list(JOIN ARGN "\n" exports)
  file(WRITE ${dir}/${name}.def "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  execute_process(COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${dir}/${name}.def
                          --output-delaylib ${dir}/lib${name}-delay.a
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dlltool could not make the delay-import library of ${dll}")
  endif()
  set(${out_var} ${dir}/lib${name}-delay.a PARENT_SCOPE)
endfunction()

# The delay-import library of a system DLL, with every function its ordinary
# import library lib<name>.a names.
function(cardbridge_delay_system_library out_var name)
  find_library(import_${name} NAMES lib${name}.a REQUIRED)
  execute_process(COMMAND ${CMAKE_NM} ${import_${name}} OUTPUT_VARIABLE symbols
                  COMMAND_ERROR_IS_FATAL ANY)
  # A function has a thunk (" T _Name@N"); data has only its __imp_ pointer.
  string(REGEX MATCHALL " T _[^\n]+" thunks "${symbols}")
  set(functions)
  foreach(thunk IN LISTS thunks)
    string(REGEX REPLACE "^ T _" "" function "${thunk}")
    list(APPEND functions ${function})
  endforeach()
  list(REMOVE_DUPLICATES functions)
  cardbridge_delay_library(library ${name} ${name}.dll ${functions})
  set(${out_var} ${library} PARENT_SCOPE)
endfunction()
