# The program's texts in other languages: translations/veltrane_LANG.ts,
# built by lrelease into the resources under :/i18n, beside Qt's own
# catalogue for each language (qtbase_LANG.qm, which Debian's
# qt6-translations-l10n holds; its files are the same for every platform).
# A language is added here and in translations/ (see the README).
set(VELTRANE_LANGUAGES de fr es)

# The host's Qt tools; a cross build has none of its own.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
find_path(VELTRANE_QT_CATALOGUES qtbase_de.qm
    PATHS /usr/share/qt6/translations ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)

function(veltrane_add_translations target)
    set(ts_files "")
    set(qt_catalogues "")
    foreach(language IN LISTS VELTRANE_LANGUAGES)
        list(APPEND ts_files ${PROJECT_SOURCE_DIR}/translations/veltrane_${language}.ts)
        list(APPEND qt_catalogues ${VELTRANE_QT_CATALOGUES}/qtbase_${language}.qm)
    endforeach()
    # The layers whose texts a user sees; update_translations runs lupdate on them.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/app/*.cpp ${PROJECT_SOURCE_DIR}/src/app/*.h
        ${PROJECT_SOURCE_DIR}/src/cli/*.cpp ${PROJECT_SOURCE_DIR}/src/cli/*.h
        ${PROJECT_SOURCE_DIR}/src/session/*.cpp ${PROJECT_SOURCE_DIR}/src/session/*.h
        ${PROJECT_SOURCE_DIR}/src/controls/*.cpp ${PROJECT_SOURCE_DIR}/src/controls/*.h)
    qt_add_translations(${target} TS_FILES ${ts_files} SOURCES ${sources}
        LUPDATE_OPTIONS -locations none -no-obsolete)
    qt_add_resources(${target} qt_catalogues PREFIX /i18n BASE ${VELTRANE_QT_CATALOGUES}
        FILES ${qt_catalogues})
endfunction()
