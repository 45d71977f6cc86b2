/*
 * Loads the toolkit's Japanese base translations from its translations folder and installs them
 * into the application.
 */
#include "app/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kirimine {

bool installToolkitTranslations() {
  static QTranslator* installed = nullptr;
  // After one success, later calls return true without loading again.
  if (installed != nullptr) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}

}  // namespace kirimine
