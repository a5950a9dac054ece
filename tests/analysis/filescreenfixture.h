// What the tests of the analyser, import and consultation screens share: a data folder of the
// build, the services with openers that never block (nested screens are handed to a script by
// their objectName), declaration files written by the program's own writer, and screenshots.
#pragma once

#include "app/session.h"
#include "declfile/writer.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/tabledef.h"
#include "support/cleandeclaration.h"
#include "support/declarationbuilder.h"
#include "support/scriptedinteraction.h"
#include "ui/fileservices.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace paveno::test {

// Each instance builds its own data folder inside tmp and opens a session on it. Its members are
// public, so a test sets fileToChoose and scripts before acting and reads reportsShown, handedOver
// and opened afterwards.
class FileScreenFixture {
 public:
  FileScreenFixture() {
    // The session is opened on a data folder created inside tmp. The reference data is then copied
    // into memory from the session's reference database.
    session = app::Session::open(makeDataDir(tmp.path()));
    reference = store::MemoryReference::load(session->referenceDb());
  }

  // The services are returned by value, but most callbacks capture this, so the fixture must
  // outlive every screen that holds them.
  ui::FileScreenServices services() {
    ui::FileScreenServices s;
    s.db = session->db();
    s.dataDir = session->dataDir();
    s.ui = &ui;
    s.catalogue = &session->catalogue();
    s.reference = reference.get();
    // Every file chooser returns fileToChoose, which stays empty until a test sets it.
    s.chooseFile = [this](QWidget*, const QString&, const QString&) { return fileToChoose; };
    // Save dialogs always return an empty name.
    s.chooseSaveFile = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
    s.showReport = [this](QWidget*, std::unique_ptr<reports::Report> report) {
      // A null report is recorded as an empty entry, so the count still shows that a report was
      // offered.
      reportsShown << (report ? report->text() : QString());
    };
    s.offerHandOver = [this](QWidget*, const QString& file, int n) {
      // The hand-over is recorded as file#n, for example "Vetu2008_outro.dec#3".
      handedOver << file + QLatin1Char('#') + QString::number(n);
    };
    s.medium = [this](QChar letter) {
      // Every drive letter maps to the same transmite folder under tmp.
      return std::make_unique<platform::FolderMedium>(letter, tmp.filePath(QStringLiteral("transmite")), true);
    };
    // The dialog is not run here. Its objectName is recorded, and the script registered under that
    // name, if any, acts on the dialog. Then d.result() is returned, so a dialog with no script
    // returns whatever result it already holds.
    s.exec = [this](QDialog& d) {
      opened << d.objectName();
      const auto it = scripts.find(d.objectName());
      if (it != scripts.end()) it->second(d);
      return d.result();
    };
    return s;
  }

  QSqlDatabase db() const { return session->db(); }

  // A file of the given content in the fixture's folder.
  QString write(const DeclarationBuilder& b, const QString& name = QStringLiteral("Vetu2008_outro.dec")) {
    const QString path = tmp.filePath(name);
    // A builder that cannot write aborts the whole test run instead of leaving a missing file for
    // later checks.
    if (!b.gravar(path)) qFatal("cannot write fixture file");
    return path;
  }

  // A clean declaration recorded by the program's own writer from the declaration tables, which
  // are emptied again afterwards.
  QString cleanFile(int links = 2) {
    insere(db(), store::bd8Resp(), responsavelLimpo());
    // The link count is written as six zero-padded digits, so 2 gives "000002" and the
    // establishment agrees with the links inserted below.
    insere(db(), store::bd8Emp(),
           com(estabelecimentoLimpo(), {{QStringLiteral("NuVinculosEstabelecimento"),
                                         QString::number(links).rightJustified(6, QLatin1Char('0'))}}));
    for (int i = 1; i <= links; ++i) insere(db(), store::bd8Vinc(), vinculoLimpo(i));
    declfile::RecordingRequest pedido;
    // The single requested establishment is keyed by the year 2008 followed by kCnpj and kPrefixo.
    pedido.establishments = QList<declfile::EstablishmentItem>{{QStringLiteral("2008") + kCnpj + kPrefixo}};
    pedido.generationDate = QStringLiteral("15022009");
    platform::FolderMedium medium(QLatin1Char('C'), tmp.filePath(QStringLiteral("limpo")), true);
    ScriptedInteraction silent;
    // The recording goes to a folder medium under tmp/limpo with a silent interaction. A failed
    // recording, or one that produced no file, aborts the run.
    const declfile::RecordingResult r = declfile::GravarDeclaracao(db(), medium, silent, pedido);
    if (!r.ok() || r.files.isEmpty()) qFatal("cannot record the clean file");
    // The declaration tables are emptied again, so a test that calls cleanFile starts screens on
    // empty tables while the recorded file keeps the data.
    for (const char* t : {"BD8Resp", "BD8Emp", "BD8Vinc"})
      store::run(db(), QStringLiteral("delete from ") + QLatin1String(t));
    return r.files.first();
  }

  // Only an exact match of the button text is accepted. If no button matches, qFatal aborts the
  // run, so the null return is never used.
  static QPushButton* buttonOf(QWidget& w, const QString& text) {
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    qFatal("no button %s", qPrintable(text));
    return nullptr;
  }

  static bool screenshot(QWidget& w, const QString& name) {
    // PAVENO_ARTIFACTS overrides the folder, and without it the screenshots go to artifacts under
    // the build folder. The function returns whether the PNG was saved.
    QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
    if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
    QDir().mkpath(dir);
    return w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
  }

  bool tableExists(const char* name) const { return store::tableExists(session->db(), QLatin1String(name)); }

  // tmp is declared before session, so it is destroyed after it and the folder still exists while
  // the session closes.
  QTemporaryDir tmp;
  std::unique_ptr<app::Session> session;
  std::unique_ptr<store::MemoryReference> reference;
  ScriptedInteraction ui;
  QString fileToChoose;
  QStringList reportsShown;
  QStringList handedOver;
  QStringList opened;
  std::map<QString, std::function<void(QDialog&)>> scripts;
};

}  // namespace paveno::test
