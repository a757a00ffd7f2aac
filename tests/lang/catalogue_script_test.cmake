# Runs the catalogue script on small catalogues: a sound one comes out as C++ text for text,
# and each fault stops it with its own message.
#
# cmake -DCATALOGUE_SCRIPT=<lang/catalogue.cmake> -DWORK=<folder> -P catalogue_script_test.cmake

set(header "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n")
set(failures 0)

# Writes the catalogue and runs the script on it; sets rc and output in the caller.
function(run_catalogue name body)
  file(REMOVE_RECURSE "${WORK}/${name}")
  file(MAKE_DIRECTORY "${WORK}/${name}")
  file(WRITE "${WORK}/${name}/en.po" "${header}${body}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPO=${WORK}/${name}/en.po -DOUT=${WORK}/${name}
                          -P ${CATALOGUE_SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${result}" PARENT_SCOPE)
  # CMake wraps its messages: one space for each run of blanks.
  string(REGEX REPLACE "[ \t\n]+" " " joined "${out}${err}")
  set(output "${joined}" PARENT_SCOPE)
endfunction()

function(expect_failure name expected body)
  run_catalogue(${name} "${body}")
  if(rc EQUAL 0)
    message(SEND_ERROR "${name}: the catalogue was accepted")
  elseif(NOT output MATCHES "${expected}")
    message(SEND_ERROR "${name}: expected \"${expected}\", got:\n${output}")
  endif()
endfunction()

# A sound catalogue: lines joined, escapes, a semicolon and brackets kept as written, each
# line's piece a literal of its own; "&&" a plain ampersand; a text that is also the name of
# one of the script's own variables.
run_catalogue(sound [=[
msgctxt "First"
msgid "第{0}关"
msgstr ""
"Level {0}; "
"[\"one\"]\n"

#. A comment, and an entry whose translation keeps the access key.
msgctxt "Second"
msgid "游戏(&G)"
msgstr "&Save && Quit"

msgctxt "Third"
msgid "R&&D"
msgstr "content"

msgctxt "Fourth"
msgid "\x41"
"BC"
msgstr "ABC"
]=])
if(NOT rc EQUAL 0)
  message(SEND_ERROR "sound: refused:\n${output}")
else()
  file(READ "${WORK}/sound/catalogue_table.inc" table)
  file(READ "${WORK}/sound/text_id.h" ids)
  string(CONCAT expected_rows "{\"First\", \"第{0}关\", \"\" \"Level {0}; \" \"[\\\"one\\\"]\\n\"},\n"
                              "{\"Second\", \"游戏(&G)\", \"&Save && Quit\"},\n"
                              "{\"Third\", \"R&&D\", \"content\"},\n"
                              "{\"Fourth\", \"\\x41\" \"BC\", \"ABC\"},\n")
  if(NOT table MATCHES "\n(.*)$" OR NOT CMAKE_MATCH_1 STREQUAL expected_rows)
    message(SEND_ERROR "sound: table rows differ:\n${table}")
  endif()
  if(NOT ids MATCHES "  First,\n  Second,\n  Third,\n  Fourth,\n" OR NOT ids MATCHES "kTextCount = 4;")
    message(SEND_ERROR "sound: names differ:\n${ids}")
  endif()
endif()

expect_failure(missing "\"Empty\" has no translation" [=[
msgctxt "Empty"
msgid "简单"
msgstr ""
]=])
expect_failure(fuzzy "\"Guess\" is marked fuzzy" [=[
#, fuzzy
msgctxt "Guess"
msgid "简单"
msgstr "Easy"
]=])
expect_failure(places "\"Caption\" must keep the places" [=[
msgctxt "Caption"
msgid "第{0}关：{1}"
msgstr "Level {0}"
]=])
expect_failure(access_key "\"GameMenu\" must mark one access key" [=[
msgctxt "GameMenu"
msgid "游戏(&G)"
msgstr "Game"
]=])
expect_failure(unnamed "needs a msgctxt" [=[
msgid "简单"
msgstr "Easy"
]=])
expect_failure(twice "\"NEasy\" is named twice" [=[
msgctxt "NEasy"
msgid "简单"
msgstr "Easy"

msgctxt "NEasy"
msgid "普通"
msgstr "Normal"
]=])
expect_failure(plural "no plural forms" [=[
msgctxt "Pairs"
msgid "一对"
msgid_plural "多对"
msgstr[0] "a pair"
]=])
expect_failure(unquoted "between double quotes" [=[
msgctxt "Open"
msgid "简单
msgstr "Easy"
]=])
