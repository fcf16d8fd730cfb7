# Runs the Windows programs of a cross build under Wine, in a Wine prefix of the build's own (wineprefix/).
#
# CTest runs each GoogleTest program once to list its tests before it runs any test, so the prefix is made by
# the build (target wine_prefix), and the settings that choose the prefix travel with the emulator rather than
# with the tests' environment: the listing and the tests then see the same prefix.

list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 QUICKSHELF_WINE)
if(NOT QUICKSHELF_WINE)
    message(FATAL_ERROR "No Wine to run the Windows tests: install wine64 and configure a new build folder "
                        "(or configure with -DQUICKSHELF_BUILD_TESTS=OFF)")
endif()
get_filename_component(_wine_dir ${QUICKSHELF_WINE} DIRECTORY)
find_program(QUICKSHELF_WINESERVER NAMES wineserver HINTS ${_wine_dir} REQUIRED)
find_program(QUICKSHELF_ENV env REQUIRED)

set(QUICKSHELF_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
# Quiet logs; no .NET or HTML engine to fetch into a fresh prefix; and no winemenubuilder, which would turn the
# Start-menu shortcuts of the installer test into menu entries of the Linux desktop of whoever runs the tests.
set(QUICKSHELF_WINE_ENVIRONMENT
    WINEPREFIX=${QUICKSHELF_WINEPREFIX}
    WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
)
# The targets defined from here on run through this; wine-run.sh tells a program Wine ended before it ran.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUICKSHELF_ENV} ${QUICKSHELF_WINE_ENVIRONMENT}
    ${PROJECT_SOURCE_DIR}/tests/support/win32/wine-run.sh ${QUICKSHELF_WINE})

# A fresh prefix takes about 10 s. It is made with a home folder inside the build folder, so that the prefix's
# Desktop and Documents lead there and not into the home of whoever runs the tests, and without a display.
# The server is waited for, so that the tests start their own, persistent one.
set(_wine_home ${PROJECT_BINARY_DIR}/wine-home)
# Debian's wineboot leaves the prefix's Fonts folder empty, and "MS Sans Serif" would then be another, wider face
# with more letters than the desktop's: Wine's own faces go there, as Windows has its own.
find_path(QUICKSHELF_WINE_FONTS sserife.fon PATHS ${_wine_dir}/../../share/wine/fonts /usr/share/wine/fonts
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(_wine_fonts_copy "")
if(QUICKSHELF_WINE_FONTS)
    file(GLOB _wine_fonts ${QUICKSHELF_WINE_FONTS}/*.fon ${QUICKSHELF_WINE_FONTS}/*.ttf)
    set(_wine_fonts_copy COMMAND ${CMAKE_COMMAND} -E copy ${_wine_fonts} ${QUICKSHELF_WINEPREFIX}/drive_c/windows/Fonts)
endif()
add_custom_command(
    OUTPUT ${QUICKSHELF_WINEPREFIX}/system.reg
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUICKSHELF_WINEPREFIX} ${_wine_home}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_wine_home}
    COMMAND ${QUICKSHELF_ENV} -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME=${_wine_home}
            ${QUICKSHELF_WINE_ENVIRONMENT} ${QUICKSHELF_WINE} wineboot -i
    COMMAND ${QUICKSHELF_ENV} ${QUICKSHELF_WINE_ENVIRONMENT} ${QUICKSHELF_WINESERVER} -w
    ${_wine_fonts_copy}
    COMMENT "Making the Wine prefix of the tests"
    VERBATIM
)
add_custom_target(wine_prefix ALL DEPENDS ${QUICKSHELF_WINEPREFIX}/system.reg)

# These test programs need the prefix, and every test that gtest_discover_tests lists from them needs the Wine
# server (the fixture "wine" of tests/CMakeLists.txt). Those tests are known only once CTest has listed them, so
# the properties are set by a file that CTest reads after the listing, on each program's list of tests
# (<target>_TESTS, gtest_discover_tests's default TEST_LIST). A test added with add_test that runs a Windows
# program sets FIXTURES_REQUIRED wine itself.
#
# The programs after DESKTOP show windows. They share one desktop (the X display and the Wine session's
# foreground window, keyboard focus and pointer): one test's window taking the foreground or its pointer moves
# would land in another's, so they run one at a time (the lock "desktop"), beside tests without windows. A
# program is locked as a whole, also for its tests that show nothing, so that no new test of it that shows a
# window is forgotten.
function(quickshelf_tests_under_wine)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "DESKTOP")
    set(folders "")
    foreach(target IN LISTS arg_UNPARSED_ARGUMENTS arg_DESKTOP)
        set(properties "FIXTURES_REQUIRED wine")
        if(target IN_LIST arg_DESKTOP)
            string(APPEND properties " RESOURCE_LOCK desktop")
        endif()
        add_dependencies(${target} wine_prefix)
        get_property(folder TARGET ${target} PROPERTY BINARY_DIR)
        if(NOT folder IN_LIST folders)
            list(APPEND folders ${folder})
            set(content_${folder} "")
        endif()
        string(APPEND content_${folder}
               "if(${target}_TESTS)\n"
               "    set_tests_properties(\${${target}_TESTS} PROPERTIES ${properties})\n"
               "endif()\n")
    endforeach()
    foreach(folder IN LISTS folders)
        file(WRITE ${folder}/under_wine.cmake "${content_${folder}}")
        set_property(DIRECTORY ${folder} APPEND PROPERTY TEST_INCLUDE_FILES ${folder}/under_wine.cmake)
    endforeach()
endfunction()

# Runs the tests of a program that match a GoogleTest filter once more under the ANSI code pages of three kinds of
# system: Western (1252), Cyrillic (1251) and Japanese (932, a double-byte one). Under Wine the code page follows
# the locale, made for the test into the build (tests/support/win32/code-page.sh). DESKTOP: the program shows
# windows (see above).
function(quickshelf_test_under_code_pages target filter)
    cmake_parse_arguments(PARSE_ARGV 2 arg "DESKTOP" "" "")
    set(code_pages en_US 1252 ru_RU 1251 ja_JP 932)
    while(code_pages)
        list(POP_FRONT code_pages locale code_page)
        set(name CodePage${code_page}.${target})
        add_test(NAME ${name}
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/support/win32/code-page.sh ${PROJECT_BINARY_DIR}/tests/locales
                         ${locale} ${code_page} ${QUICKSHELF_WINE} $<TARGET_FILE:${target}> --gtest_filter=${filter})
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${QUICKSHELF_WINE_ENVIRONMENT}"
                                                TIMEOUT 180)
        if(arg_DESKTOP)
            set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
        endif()
    endwhile()
endfunction()
