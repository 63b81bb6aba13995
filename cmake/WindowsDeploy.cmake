# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows tree that cmake --install makes, as windeployqt would: the program beside the DLLs
# it loads (Qt's, MinGW's C++ runtime, libjpeg-turbo), Qt's plugins under plugins/, Qt's German
# translation under translations/, and a qt.conf that points Qt there. The DLLs are the ones the
# program and the plugins name, from the prefix's bin/ (where scripts/windows-build.sh puts
# MinGW's runtime beside Qt's), so nothing is copied that the program does not load.
set(qt_plugins
  platforms QWindowsIntegrationPlugin
  platforms QOffscreenIntegrationPlugin
  styles QModernWindowsStylePlugin
  imageformats QJpegPlugin
  imageformats QGifPlugin
  imageformats QICOPlugin
  imageformats QSvgPlugin
  iconengines QSvgIconPlugin)
set(plugin_files)
while(qt_plugins)
  list(POP_FRONT qt_plugins type plugin)
  install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION plugins/${type})
  list(APPEND plugin_files $<TARGET_FILE:Qt6::${plugin}>)
endwhile()

install(TARGETS bollenspind RUNTIME DESTINATION .)
# The DLLs that the program and the plugins load, and those that these load.
install(CODE "execute_process(COMMAND \${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
  -DDLL_DIR=${BOLLENSPIND_WINDOWS_PREFIX}/bin \"-DDESTINATION=\${CMAKE_INSTALL_PREFIX}\"
  \"-DFILES=$<TARGET_FILE:bollenspind>;${plugin_files}\" -P ${CMAKE_CURRENT_LIST_DIR}/WindowsDlls.cmake
  COMMAND_ERROR_IS_FATAL ANY)")

install(FILES ${BOLLENSPIND_WINDOWS_PREFIX}/translations/qtbase_de.qm DESTINATION translations)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)
install(FILES COPYING DESTINATION . RENAME COPYING.txt)
