# qarn_find_test_python(RESULT WHAT MODULE...): Debian's Python (/usr/bin/python3; a python3 found
# earlier on PATH may lack the Debian modules) in RESULT when it can import every MODULE and the
# build is not sanitized (an AddressSanitizer build of libqarn.so cannot be loaded into Python).
# Otherwise RESULT is empty and a message says why WHAT is not registered.
function(qarn_find_test_python result what)
  set(${result} "" PARENT_SCOPE)
  if(QARN_SANITIZE)
    message(STATUS "${what} not registered: an AddressSanitizer build of libqarn.so cannot be loaded into Python")
    return()
  endif()
  find_program(QARN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH
               DOC "Debian's Python, which runs the Python package's tests and the accuracy atlas")
  if(NOT QARN_PYTHON)
    message(STATUS "${what} not registered: /usr/bin/python3 is missing")
    return()
  endif()
  string(REPLACE ";" ", " modules "${ARGN}")
  execute_process(COMMAND ${QARN_PYTHON} -c "import ${modules}" RESULT_VARIABLE imported OUTPUT_QUIET ERROR_QUIET)
  if(NOT imported EQUAL 0)
    message(STATUS "${what} not registered: ${QARN_PYTHON} cannot import ${modules} "
                   "(scripts/install-deps.sh installs the Debian packages)")
    return()
  endif()
  set(${result} ${QARN_PYTHON} PARENT_SCOPE)
endfunction()
