# hb_grammar_table(TARGET name DESCRIPTION file.grammar
#                  [EMBED_NAME qualified::name] [OUTPUT_BIN file] [DEBUG_SYMBOLS file])
#
# Runs the grammar table generator at build time on DESCRIPTION (relative to the current
# source folder). The table is always written to ${CMAKE_CURRENT_BINARY_DIR}/<name>.bin.
# - EMBED_NAME: TARGET becomes a static library that defines the table as the array
#   `qualified::name` (with `qualified::nameSize`); its header is
#   ${CMAKE_CURRENT_BINARY_DIR}/<name>.h, included from the build root as "<folder>/<name>.h".
#   Without EMBED_NAME, TARGET is a target that only writes the files.
# - OUTPUT_BIN, DEBUG_SYMBOLS: a copy of the table and the debug-symbol file under these names;
#   relative names are placed beside the program (${HB_RUNTIME_DIR}).
function(hb_grammar_table)
  cmake_parse_arguments(ARG "" "TARGET;DESCRIPTION;EMBED_NAME;OUTPUT_BIN;DEBUG_SYMBOLS" "" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_DESCRIPTION)
    message(FATAL_ERROR "hb_grammar_table needs TARGET and DESCRIPTION")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "hb_grammar_table: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(description ${ARG_DESCRIPTION} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(table ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.bin)
  set(outputs ${table})
  set(arguments ${description} --table ${table})
  if(ARG_OUTPUT_BIN)
    get_filename_component(copy ${ARG_OUTPUT_BIN} ABSOLUTE BASE_DIR ${HB_RUNTIME_DIR})
    list(APPEND outputs ${copy})
    list(APPEND arguments --table ${copy})
  endif()
  if(ARG_DEBUG_SYMBOLS)
    get_filename_component(symbols ${ARG_DEBUG_SYMBOLS} ABSOLUTE BASE_DIR ${HB_RUNTIME_DIR})
    list(APPEND outputs ${symbols})
    list(APPEND arguments --debug-symbols ${symbols})
  endif()
  if(ARG_EMBED_NAME)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.cpp)
    set(header ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.h)
    list(APPEND outputs ${source} ${header})
    list(APPEND arguments --embed ${ARG_EMBED_NAME} --source ${source} --header ${header})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND hbGrammarTable ${arguments}
    DEPENDS ${description} hbGrammarTable
    COMMENT "Generating grammar table ${ARG_TARGET} from ${ARG_DESCRIPTION}"
    VERBATIM)
  if(ARG_EMBED_NAME)
    # The other outputs are listed as sources too, so that building the library writes them.
    add_library(${ARG_TARGET} STATIC ${outputs})
    target_include_directories(${ARG_TARGET} PUBLIC ${PROJECT_BINARY_DIR})
  else()
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
  endif()
endfunction()
