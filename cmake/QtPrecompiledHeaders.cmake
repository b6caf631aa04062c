# Precompiled Qt headers for the window's libraries: every source of the window includes a few of
# the same large Qt headers, which GCC would otherwise parse again for each file. Sources still
# include what they use; the precompiled header only saves the parsing.
option(ORVAN_PCH "Precompile the common Qt headers of the window's libraries" ON)

function(orvan_precompile_qt_headers target)
  if(NOT ORVAN_PCH OR NOT TARGET ${target})
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <QAction> <QComboBox> <QCoreApplication> <QEvent> <QImage> <QLabel> <QPainter> <QPushButton>
    <QString> <QTimer> <QVBoxLayout> <QWidget>)
  # ccache caches a compile that uses a precompiled header only when told that the header's
  # macros and time macros may be ignored.
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
  endif()
endfunction()
