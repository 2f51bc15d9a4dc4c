# cpack -G DEB: a package for Debian 12, its dependencies found by dpkg-shlibdeps
# from the libraries the program links, plus Qt's platform plugins it loads.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VERSION "${PRODUCT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${PRODUCT_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${PRODUCT_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show, export and erase the browsing history of Firefox")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Veltrane shows the web addresses that a Firefox profile remembers in its\n"
    "history file, saves them as HTML, text, XML or CSV reports (also from the\n"
    "command line), and removes one site or every place that no bookmark points to.")
# Who answers for the package, by name, as Debian's tools ask.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PRODUCT_AUTHOR} <${PRODUCT_CONTACT}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PRODUCT_PAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
