# The installed program: a folder of its own, <prefix>/lib/tarnwick, holding the program, its web
# engine module and its message catalogs (the game launcher it downloads "next to the executable"
# lands there too), a link to it in <prefix>/bin, and the desktop's entry, icons and metadata.
set(TARNWICK_APP_ID org.tarnwick.Login)
set(TARNWICK_PROGRAM_DIR lib/tarnwick)

install(TARGETS tarnwick-login RUNTIME DESTINATION ${TARNWICK_PROGRAM_DIR})
install(TARGETS tarnwick-webengine LIBRARY DESTINATION ${TARNWICK_PROGRAM_DIR})
install(TARGETS tarnwick-webextension LIBRARY DESTINATION ${TARNWICK_PROGRAM_DIR}/web-extensions)
install(DIRECTORY ${PROJECT_BINARY_DIR}/locale DESTINATION ${TARNWICK_PROGRAM_DIR})
install(CODE [[
    set(_bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    file(MAKE_DIRECTORY "${_bin}")
    message(STATUS "Installing: ${_bin}/tarnwick-login -> ../lib/tarnwick/tarnwick-login")
    file(CREATE_LINK ../lib/tarnwick/tarnwick-login "${_bin}/tarnwick-login" SYMBOLIC)
]])

install(FILES res/desktop/${TARNWICK_APP_ID}.desktop DESTINATION share/applications)
install(FILES res/desktop/${TARNWICK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 24 32 48 64 128 256)
    install(FILES res/artwork/app-icon-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${TARNWICK_APP_ID}.png)
endforeach()

# What a Debian package's documentation folder must hold: the copyright and the changelog,
# compressed without a time stamp so that the package is the same on every build.
# The manual page goes with them.
set(_changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
set(_manual ${PROJECT_BINARY_DIR}/debian/tarnwick-login.1.gz)
foreach(pair "changelog:${_changelog}" "tarnwick-login.1:${_manual}")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 compressed)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
        COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/res/debian/${source} > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/res/debian/${source}
        COMMENT "Compressing ${source}")
endforeach()
add_custom_target(tarnwick_package_documents ALL DEPENDS ${_changelog} ${_manual})
install(FILES res/debian/copyright ${_changelog} DESTINATION share/doc/tarnwick-login)
install(FILES ${_manual} DESTINATION share/man/man1)

# cpack -G DEB: the same layout under /usr, its dependencies taken from the libraries it links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick-login)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <developers@tarnwick.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "login launcher of the game Orvane Quorn")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "It shows the operator's login page on the game's artwork; once the player\nhas logged in, it fetches the game launcher the first time and starts it.")
# Not "games": the game itself is the launcher it starts, not part of the package.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened when a download starts, not linked, so the libraries cannot tell of it; the
# transfer uses options of 7.85.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
