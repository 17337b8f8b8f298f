# What makes Kevra installable: the icon in every size the platform wants, the files
# that `cmake --install` puts beside the programs, the Windows version resource, and
# the CPack packages (a .deb on Linux, a zip on Windows). Every version in them is the
# project's own.
include(GNUInstallDirs)

set(KEVRA_APP_ID org.kevra.Kevra)
set(KEVRA_PACKAGE_MAINTAINER "The Kevra developers <kevra@example.org>" CACHE STRING
    "The maintainer that the Debian package names")
set(packaging_dir "${CMAKE_CURRENT_LIST_DIR}")
set(packaging_out "${CMAKE_BINARY_DIR}/packaging")

# kevra_generate(OUTPUT COMMAND ... [DEPENDS ...] [COMMENT ...]): the custom command that
# makes the file OUTPUT, after making the folder it goes into. Ninja makes the folders
# of a command's outputs itself, Make (CMake's default generator) does not.
function(kevra_generate output)
  cmake_path(GET output PARENT_PATH folder)
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    ${ARGN} VERBATIM)
endfunction()

# On Windows the programs sit at the top of the unpacked zip, beside the README.
if(WIN32)
  set(KEVRA_INSTALL_BINDIR .)
else()
  set(KEVRA_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}")
endif()

# --- The icon: PNG sizes rendered from the SVG at build time, and on Windows an .ico.
find_program(KEVRA_RSVG_CONVERT rsvg-convert REQUIRED)
if(WIN32)
  set(icon_sizes 16 24 32 48 64 256)
else()
  set(icon_sizes 16 24 32 48 64 128 256)
endif()
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
  set(png "${packaging_out}/icons/${size}x${size}/${KEVRA_APP_ID}.png")
  kevra_generate("${png}"
    COMMAND ${KEVRA_RSVG_CONVERT} --width=${size} --height=${size} --output "${png}" "${packaging_dir}/kevra.svg"
    DEPENDS "${packaging_dir}/kevra.svg"
    COMMENT "Rendering the ${size}x${size} icon")
  list(APPEND icon_pngs "${png}")
endforeach()

if(WIN32)
  # Small sizes as bitmaps, which every Windows reads; the 256 one as PNG, which keeps
  # the file small and which Windows reads from Vista on.
  enable_language(RC)
  find_program(KEVRA_ICOTOOL icotool REQUIRED)
  set(KEVRA_ICON_FILE "${packaging_out}/kevra.ico")
  list(POP_BACK icon_pngs large_png)
  kevra_generate("${KEVRA_ICON_FILE}"
    COMMAND ${KEVRA_ICOTOOL} --create --output "${KEVRA_ICON_FILE}" ${icon_pngs} --raw "${large_png}"
    DEPENDS ${icon_pngs} "${large_png}"
    COMMENT "Packing the Windows icon")
  add_custom_target(kevra_package_files ALL DEPENDS "${KEVRA_ICON_FILE}")
else()
  # Debian wants manual pages compressed, without a time stamp in the gzip header.
  set(man_pages)
  foreach(program IN ITEMS kevra kevra-cli)
    configure_file("${packaging_dir}/${program}.1.in" "${packaging_out}/${program}.1" @ONLY)
    kevra_generate("${packaging_out}/${program}.1.gz"
      COMMAND gzip -9 --no-name --force --keep "${packaging_out}/${program}.1"
      DEPENDS "${packaging_out}/${program}.1")
    list(APPEND man_pages "${packaging_out}/${program}.1.gz")
  endforeach()
  # The package's changelog names its version and the time of the build, or
  # SOURCE_DATE_EPOCH when that is set, as for every reproducible build.
  string(TIMESTAMP KEVRA_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file("${packaging_dir}/changelog.in" "${packaging_out}/changelog" @ONLY)
  kevra_generate("${packaging_out}/changelog.gz"
    COMMAND gzip -9 --no-name --force --keep "${packaging_out}/changelog"
    DEPENDS "${packaging_out}/changelog")
  add_custom_target(kevra_package_files ALL DEPENDS ${icon_pngs} ${man_pages} "${packaging_out}/changelog.gz")
endif()

# The version resource and the icon of one Windows program. A resource in a static
# library would never be linked in, so each program compiles its own.
function(kevra_add_version_resource target description)
  set(KEVRA_RESOURCE_NAME "${target}")
  set(KEVRA_RESOURCE_DESCRIPTION "${description}")
  set(rc "${packaging_out}/${target}_version.rc")
  configure_file("${packaging_dir}/version.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_source_files_properties("${rc}" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${KEVRA_ICON_FILE}")
  add_dependencies(${target} kevra_package_files)
endfunction()

# --- What `cmake --install` puts beside the programs (the programs' own rules are in
# src/app).
if(WIN32)
  # README and licence as Windows text files, which every Notepad shows line by line.
  set(texts README.md LICENSE)
  set(text_files README.txt LICENSE.txt)
  foreach(text IN ZIP_LISTS texts text_files)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${text_0}")
    file(READ "${PROJECT_SOURCE_DIR}/${text_0}" content)
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE "${packaging_out}/${text_1}" "${content}")
    install(FILES "${packaging_out}/${text_1}" DESTINATION .)
  endforeach()
else()
  set(share "${CMAKE_INSTALL_DATAROOTDIR}")
  install(FILES "${packaging_dir}/${KEVRA_APP_ID}.desktop" DESTINATION "${share}/applications")
  install(FILES "${packaging_dir}/${KEVRA_APP_ID}.metainfo.xml" DESTINATION "${share}/metainfo")
  install(FILES "${packaging_dir}/kevra.svg" DESTINATION "${share}/icons/hicolor/scalable/apps"
          RENAME "${KEVRA_APP_ID}.svg")
  foreach(size IN LISTS icon_sizes)
    install(FILES "${packaging_out}/icons/${size}x${size}/${KEVRA_APP_ID}.png"
            DESTINATION "${share}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  install(FILES ${man_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

  # The licence in the Debian form, made from LICENSE: every line indented, empty
  # lines as a single dot.
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
  string(REGEX REPLACE "\n+$" "" licence "${licence}")
  string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REGEX REPLACE "\n" "\n " licence "${licence}")
  configure_file("${packaging_dir}/copyright.in" "${packaging_out}/copyright" @ONLY)
  install(FILES "${packaging_out}/copyright" "${packaging_out}/changelog.gz"
          DESTINATION "${share}/doc/kevra")
endif()

# --- The packages.
set(CPACK_PACKAGE_NAME kevra)
set(CPACK_PACKAGE_VENDOR "The Kevra developers")
set(CPACK_PACKAGE_CONTACT "${KEVRA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch lyrics downloader for folders of MP3 songs")
set(CPACK_PACKAGE_DESCRIPTION [[Kevra fetches lyrics for a whole folder of MP3 songs at one press. It
reads each song's ID3v1 tag (Chinese tags as GBK), asks a lyric web site
for a lyric that matches the song's title and singer, and writes it as
a .lrc file named after the song.
.
This package holds the window program kevra and the command-line program
kevra-cli.]])
set(CPACK_STRIP_FILES ON)
# Folders made by the install step are 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "kevra-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION sound)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The window program cannot open a window without Qt's platform plugins, which no
  # library of it links and which Qt's own packages only recommend; Qt's own dialogs
  # speak the user's language only with Qt's translations, which nothing pulls in.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
endif()
include(CPack)
