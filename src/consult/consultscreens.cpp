/*
 * Builds the chain of modal screens used to consult a base-year file: choosing and analysing the
 * file, showing its responsible party, listing its establishments and opening one of them. Each
 * screen is a ConsultScreen run through the services' exec. openNext runs the following screen on
 * top, and when that screen returns kCloseAll this one closes too, so Fechar unwinds the whole
 * chain while Voltar's kBack returns one level. DetailPage pairs captions with value functions and
 * read-only fields that load fills from a record. attachConsultScreens binds the main window's
 * consultation command to runConsultation, which starts at the file choice.
 */
#include "consult/consultscreens.h"

#include "analysis/analiseestrutura.h"
#include "app/screens/commands.h"
#include "app/screens/mainwindow.h"
#include "base/format.h"
#include "base/sharedvalues.h"
#include "consult/consultdisplay.h"
#include "consult/yearfile.h"
#include "reports/screens/printwizard.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "transmission/screens/transmission.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace paveno::consult {

namespace {

using store::Record;

}  // namespace

// --- DetailPage ---

DetailPage::DetailPage(QWidget* parent) : QWidget(parent) { new QFormLayout(this); }

// Each caption adds one read-only form row and also becomes the field's object name. fields_ and
// edits_ grow together, so index i pairs a caption's value function with its own field.
void DetailPage::add(const QString& caption, Value value) {
  auto* edit = new QLineEdit(this);
  edit->setReadOnly(true);
  edit->setObjectName(caption);
  static_cast<QFormLayout*>(layout())->addRow(caption, edit);
  fields_.emplace_back(caption, std::move(value));
  edits_.push_back(edit);
}

// Every value function runs on the same record. The cursor goes back to 0 so that long values show
// their beginning.
void DetailPage::load(const Record& row) {
  for (size_t i = 0; i < fields_.size(); ++i) {
    edits_[i]->setText(fields_[i].second(row));
    edits_[i]->setCursorPosition(0);
  }
}

// The first field with that caption wins; an unknown caption gives an empty string.
QString DetailPage::shown(const QString& caption) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].first == caption) return edits_[i]->text();
  }
  return QString();
}

// --- ConsultScreen ---

ConsultScreen::ConsultScreen(const ui::FileScreenServices& services, const QString& name, const QString& title,
                             QWidget* parent)
    : QDialog(parent), s_(services.withDefaults()) {
  setObjectName(name);
  setWindowTitle(title);
  resize(720, 520);
}

// On showing, focuses the first visible list that has rows. If that list has no current cell, the
// first unhidden column of row 0 becomes current; with column 0 hidden, for example, the cursor
// starts in column 1.
void ConsultScreen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  for (QAbstractItemView* list : findChildren<QAbstractItemView*>()) {
    if (!list->isVisible() || !list->model() || list->model()->rowCount() == 0) continue;
    if (!list->currentIndex().isValid()) {
      int column = 0;
      if (auto* table = qobject_cast<QTableView*>(list)) {
        while (column < list->model()->columnCount() - 1 && table->isColumnHidden(column)) ++column;
      }
      list->setCurrentIndex(list->model()->index(0, column));
    }
    list->setFocus(Qt::OtherFocusReason);
    // Only the first matching list gets the focus.
    break;
  }
}

QPushButton* ConsultScreen::addButton(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  // With autoDefault off, no button becomes the dialog's default just by taking the focus, so
  // Enter won't press it.
  b->setAutoDefault(false);
  return b;
}

// Matches the exact text, mnemonic ampersand included, and returns nullptr when no button matches.
QPushButton* ConsultScreen::button(const QString& text) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// The next screen opens over this one, which stays running beneath it: hiding a dialog would
// end its exec(), and "&Voltar" on the next one must come back here.
void ConsultScreen::openNext(QDialog& next) {
  // Only kCloseAll passes upward; kBack or any other result leaves this screen open for the user.
  if (s_.exec(next) == kCloseAll) done(kCloseAll);
}

// --- fmConsulta01 ---

ResponsibleScreen::ResponsibleScreen(const ui::FileScreenServices& services, const QString& receiptCode,
                                     QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta01"), QStringLiteral("Consulta Arquivo VETU"), parent) {
  using namespace store::resp;
  // Shows the first record of the responsible-party table. The rectification checkbox is disabled
  // and only mirrors the stored flag.
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Dados do Responsável"), this));
  page_ = new DetailPage(this);
  page_->add(QStringLiteral("Inscrição CNPJ/CEI/CPF"),
             [](const Record& r) -> QString { return store::displayValue(r, CoCgcCeiResponsavel); });
  page_->add(QStringLiteral("Razão Social/Nome"),
             [](const Record& r) -> QString { return r.value(NoResponsavelArquivo); });
  page_->add(QStringLiteral("Telefone p/contato"),
             [](const Record& r) -> QString { return telefone(r.value(NuFoneDDD), r.value(NuFoneAssinante)); });
  page_->add(QStringLiteral("Logradouro (rua,avenida, praça,...)"),
             [](const Record& r) -> QString { return r.value(EdLogradouroRespArquivo); });
  page_->add(QStringLiteral("Número"),
             [](const Record& r) -> QString { return store::displayValue(r, NuLogradouroRespArquivo); });
  page_->add(QStringLiteral("Complemento"),
             [](const Record& r) -> QString { return r.value(TxComplementoRespArquivo); });
  page_->add(QStringLiteral("Bairro"), [](const Record& r) -> QString { return r.value(NoBairroRespArquivo); });
  page_->add(QStringLiteral("CEP"),
             [](const Record& r) -> QString { return store::displayValue(r, CoCepRespArquivo); });
  page_->add(QStringLiteral("Cód. munic."),
             [](const Record& r) -> QString { return store::displayValue(r, CoMunicipioRespArquivo); });
  page_->add(QStringLiteral("Nome do município"),
             [](const Record& r) -> QString { return r.value(NoMunicipioRespArquivo); });
  page_->add(QStringLiteral("UF"), [](const Record& r) -> QString { return r.value(SgUfRespArquivo); });
  page_->add(QStringLiteral("E-mail"), [](const Record& r) -> QString { return r.value(TxEMailRespArquivo); });
  page_->add(QStringLiteral("Nome Responsável"),
             [](const Record& r) -> QString { return r.value(NoResponsavelDeclaracao); });
  page_->add(QStringLiteral("CPF Responsável"),
             [](const Record& r) -> QString { return store::displayValue(r, CoCpfResponsavel); });
  v->addWidget(page_);
  auto* retificacao = new QWidget(this);
  auto* rv = new QVBoxLayout(retificacao);
  rv->addWidget(new QLabel(QStringLiteral("Retificação de declaração"), retificacao));
  auto* marca = new QCheckBox(QStringLiteral("Estabelecimentos no arquivo  estão sendo retificados."), retificacao);
  marca->setObjectName(QStringLiteral("cbRetificacao"));
  marca->setEnabled(false);
  rv->addWidget(marca);
  auto* datas = new DetailPage(retificacao);
  datas->add(QStringLiteral("Data da retificação"),
             [](const Record& r) -> QString { return store::displayValue(r, DaRetificacao); });
  datas->add(QStringLiteral("CREA Retificado"),
             [](const Record& r) -> QString { return store::displayValue(r, CoCrea); });
  rv->addWidget(datas);
  v->addWidget(retificacao);
  auto* botoes = new QHBoxLayout;
  auto* conteudo = addButton(QStringLiteral("&Conteúdo do arquivo"), this);
  auto* relatorio = addButton(QStringLiteral("&Relatório"), this);
  auto* fechar = addButton(QStringLiteral("&Fechar"), this);
  botoes->addWidget(conteudo);
  botoes->addWidget(relatorio);
  botoes->addStretch(1);
  botoes->addWidget(fechar);
  v->addLayout(botoes);

  // When there is no responsible record, the fields stay empty and the box unticked.
  if (const auto resp = store::firstRecord(s_.db, store::te8Resp())) {
    page_->load(*resp);
    datas->load(*resp);
    marca->setChecked(resp->flag(InRetificacao));
  }
  connect(conteudo, &QPushButton::clicked, this, [this] {
    // The list is created with this screen's parent rather than with this screen, but it still
    // runs on top of this one through openNext.
    EstablishmentListScreen lista(s_, parentWidget());
    openNext(lista);
  });
  // The declaration report of the file: the print wizard over the staging tables, with the
  // receipt code of the file.
  connect(relatorio, &QPushButton::clicked, this, [this, crea = receiptCode] {
    reports::PrintWizardSetup setup;
    setup.db = s_.db;
    setup.catalogue = s_.catalogue;
    setup.ui = s_.ui;
    setup.tabelas = reports::TabelasDeclaracao::arquivoCarregado();
    setup.coCrea = crea;
    setup.values = s_.values;
    if (s_.showReport) setup.preview = s_.showReport;
    // The receipt action captures its own copy of the services and opens the transmission screen
    // in receipt mode, giving it consultFile as the action to take on a chosen path and code.
    setup.printReceipt = [s = s_](QWidget* owner) {
      transmission::openTransmissionScreen(
          owner, transmission::ScreenMode::PrintReceipt, s.values,
          [s](QWidget* over, const QString& path, const QString& code) { consultFile(s, over, path, code); });
    };
    reports::openPrintWizard(this, std::move(setup), reports::PrintWizard::Tipo);
  });
  // Fechar closes the whole chain.
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
}

// --- fmConsulta02 ---

EstablishmentListScreen::EstablishmentListScreen(const ui::FileScreenServices& services, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta02"),
                    QStringLiteral("Consulta Arquivo Vetu - Seleção de Estabelecimento"), parent) {
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Declaração do Ano-Base ") + app::kAnoBaseTexto, this));
  grid_ = grade(this);
  grid_->setObjectName(QStringLiteral("dbgEstabelecimentos"));
  // Columns follow the select below. Column 1 is formatted together with the value in column 6,
  // column 4 follows the display rule of the linked CEI field, and every other column is shown as
  // stored.
  model_ = new FormattedModel(
      [](const QSqlRecord& r, int c) -> QString {
        const QString campo = r.value(c).toString();
        switch (c) {
          case 1:
            return app::inscriptionForDisplay(campo, r.value(6).toString());
          case 4:
            return store::displayValue(store::emp::CoCgcVinculado, campo);
          default:
            return campo;
        }
      },
      this);
  // Rows are ordered by rowid, so a row's position in the grid matches its index in the rowid list
  // that consult builds.
  model_->setQuery(consultaDaGrade(s_.db,
                                   QStringLiteral("select rowid, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                                  "NoRazaoEstabelecimento, CoCgcVinculado, NuVinculosEstabelecimento, "
                                                  "InInscrEstabelecimento from Te8Emp order by rowid"),
                                   {}));
  // Entry 0 is empty because the rowid column is hidden; headers are set for columns 1 to 5 only,
  // and column 6 is hidden too.
  const char* titulos[] = {"", "CNPJ/CEI", "Prefixo", "Razão Social", "CEI Vinculado", "Núm. Vínculos"};
  for (int i = 1; i < 6; ++i) model_->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
  grid_->setModel(model_);
  grid_->hideColumn(0);
  grid_->hideColumn(6);
  grid_->resizeColumnsToContents();
  if (model_->rowCount() > 0) grid_->selectRow(0);
  v->addWidget(grid_, 1);
  auto* botoes = new QHBoxLayout;
  auto* consultar = addButton(QStringLiteral("&Consultar"), this);
  auto* voltar = addButton(QStringLiteral("&Voltar"), this);
  auto* fechar = addButton(QStringLiteral("&Fechar"), this);
  botoes->addWidget(consultar);
  botoes->addStretch(1);
  botoes->addWidget(voltar);
  botoes->addWidget(fechar);
  v->addLayout(botoes);
  connect(consultar, &QPushButton::clicked, this, &EstablishmentListScreen::consult);
  connect(grid_, &QTableView::doubleClicked, this, &EstablishmentListScreen::consult);
  connect(voltar, &QPushButton::clicked, this, [this] { done(kBack); });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
}

void EstablishmentListScreen::consult() {
  while (model_->canFetchMore()) model_->fetchMore();
  // Without a current cell, the first row is used.
  const int linha = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
  // An empty file opens nothing.
  if (model_->rowCount() == 0) return;
  std::vector<qint64> rowids;
  rowids.reserve(size_t(model_->rowCount()));
  for (int i = 0; i < model_->rowCount(); ++i) rowids.push_back(model_->record(i).value(0).toLongLong());
  // The establishment screen gets every rowid in grid order plus the chosen index; picking the
  // third row, for example, passes index 2.
  EstablishmentScreen tela(s_, std::move(rowids), linha, parentWidget());
  openNext(tela);
}

// --- fmConsultaDisquete ---

FileChoiceScreen::FileChoiceScreen(const ui::FileScreenServices& services, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsultaDisquete"), QStringLiteral("Consulta Arquivo do Ano-Base"),
                    parent) {
  // A path field with Localizar sits above two hidden panels: a progress panel shown during
  // analysis, and a fault panel shown when the file fails the structure check. Cancelar is at the
  // bottom.
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Arquivo a ser consultado:"), this));
  auto* linha = new QHBoxLayout;
  path_ = new QLineEdit(this);
  path_->setObjectName(QStringLiteral("edArquivo"));
  locate_ = addButton(QStringLiteral("&Localizar"), this);
  linha->addWidget(path_, 1);
  linha->addWidget(locate_);
  v->addLayout(linha);
  status_ = new QWidget(this);
  auto* sv = new QVBoxLayout(status_);
  sv->addWidget(new QLabel(QStringLiteral("Verificando arquivo ..."), status_));
  bar_ = new QProgressBar(status_);
  bar_->setRange(0, 100);
  sv->addWidget(bar_);
  status_->setVisible(false);
  v->addWidget(status_);
  fault_ = new QWidget(this);
  auto* fv = new QVBoxLayout(fault_);
  auto* aviso = new QLabel(QStringLiteral("O arquivo não atende as especificações definidas para o ano-base."), fault_);
  aviso->setWordWrap(true);
  fv->addWidget(aviso);
  auto* fb = new QHBoxLayout;
  auto* erros = addButton(QStringLiteral("Visualizar &Erros"), fault_);
  auto* voltar = addButton(QStringLiteral("&Voltar"), fault_);
  fb->addWidget(erros);
  fb->addWidget(voltar);
  fb->addStretch(1);
  fv->addLayout(fb);
  fault_->setVisible(false);
  v->addWidget(fault_);
  v->addStretch(1);
  auto* botoes = new QHBoxLayout;
  cancel_ = addButton(QStringLiteral("&Cancelar"), this);
  botoes->addStretch(1);
  botoes->addWidget(cancel_);
  v->addLayout(botoes);
  resize(560, 260);

  connect(locate_, &QPushButton::clicked, this, [this] {
    const QString chosen =
        s_.chooseFile(this, QStringLiteral("Abrir arquivo"), QStringLiteral("Arquivos Vetu (Vetu*);;Todos (*)"));
    // Cancelling the file dialog leaves the field and screen as they were; a chosen file is opened
    // at once.
    if (chosen.isEmpty()) return;
    path_->setText(chosen);
    openFile(chosen);
  });
  connect(path_, &QLineEdit::editingFinished, this, [this] {
    // Leaving towards Cancelar, or a field whose file is being opened, starts nothing; nor does
    // the field losing the focus because the screen hides or closes.
    if (opening_ || closing_ || !isVisible() || cancel_->hasFocus() || cancel_->underMouse() ||
        path_->text().trimmed().isEmpty()) {
      return;
    }
    // A path that isn't an existing regular file only brings a warning, and the screen stays as it
    // is.
    if (!QFileInfo(path_->text().trimmed()).isFile()) {
      s_.ui->show(app::DialogKind::Warning, ui::missingFileText());
      return;
    }
    openFile(path_->text().trimmed());
  });
  connect(cancel_, &QPushButton::clicked, this, &FileChoiceScreen::cancelPressed);
  connect(erros, &QPushButton::clicked, this, [this] {
    // Shows a preview of the structure error report.
    ui::previewReport(s_, this, {reports::kRptErrosEstrutura, reports::ParametrosBase{}});
  });
  connect(voltar, &QPushButton::clicked, this, [this] {
    // Voltar hides the fault panel and clears the path, ready for another file.
    fault_->setVisible(false);
    path_->clear();
    path_->setFocus();
  });
}

void FileChoiceScreen::cancelPressed() {
  // While an analysis runs, Cancelar asks it to stop rather than closing the screen; a press after
  // it has stopped closes the screen.
  if (analysing_) {
    cancelToken_.request();
    return;
  }
  reject();
}

void FileChoiceScreen::showFault() {
  status_->setVisible(false);
  fault_->setVisible(true);
}

void FileChoiceScreen::openFile(const QString& path, const QString& receiptCode) {
  // opening_ blocks re-entry, such as editingFinished firing during the analysis. The rollback
  // restores it on every return path.
  if (opening_) return;
  const QScopedValueRollback<bool> abrindo(opening_, true);
  if (path_->text() != path) path_->setText(path);
  fault_->setVisible(false);
  locate_->setEnabled(false);
  status_->setVisible(true);
  bar_->setValue(0);
  // analysing_ is raised only around the analysis call; meanwhile Cancelar and done() request a
  // cancellation instead of closing.
  analysing_ = true;
  const analysis::Analise a = ui::analyseFile(s_, bar_, &cancelToken_, path, declfile::LayoutVersion::Current, false);
  analysing_ = false;
  locate_->setEnabled(true);
  status_->setVisible(false);
  // An interrupted analysis returns quietly to the file choice.
  if (a.resultado == analysis::kInterrompida) return;
  if (a.resultado == analysis::kFalhaEstrutura) {
    showFault();
    return;
  }
  // On success this dialog hides and the responsible screen runs modally on the parent. Whatever
  // that screen returns, this one then closes with kCloseAll.
  hide();
  ResponsibleScreen responsavel(s_, receiptCode, parentWidget());
  s_.exec(responsavel);
  done(kCloseAll);
}

void FileChoiceScreen::done(int result) {
  // Every close request, Escape and the window's close included, becomes a cancellation while an
  // analysis runs.
  if (analysing_) {
    cancelToken_.request();
    return;
  }
  // closing_ marks the close so that the path field's editingFinished, fired as it loses the
  // focus, starts nothing.
  closing_ = true;
  QDialog::done(result);
  closing_ = false;
}

void runConsultation(const ui::FileScreenServices& services, QWidget* parent) {
  FileChoiceScreen screen(services, parent);
  // The file choice is the first screen of the chain and runs through the services with their
  // defaults filled in.
  services.withDefaults().exec(screen);
}

void attachConsultScreens(app::MainWindow& window, const ui::FileScreenServices& services) {
  app::MainWindow* w = &window;
  // The opener keeps a copy of the services and a pointer to the window, then starts a
  // consultation over that window each time the command runs.
  window.setOpener(app::cmd::kConsulta, [services, w] { runConsultation(services, w); });
}

}  // namespace paveno::consult
