// Opening, loading, the save pass and what it writes, Cancel, Delete and closing.
#include "entry/link/linkform.h"

#include "app/errortext.h"
#include "base/format.h"
#include "base/sharedvalues.h"
#include "declaration/linkidentity.h"
#include "declaration/linkleave.h"
#include "declaration/linkpay.h"
#include "declaration/linktermination.h"
#include "declaration/linkunion.h"
#include "entry/link/admissaopage.h"
#include "entry/link/afastamentopage.h"
#include "entry/link/pessoaispage.h"
#include "entry/link/remuneracoespage.h"
#include "entry/link/sindicaispage.h"
#include "entry/link/verbaspage.h"
#include "entry/link/vinculopage.h"
#include "store/database.h"
#include "store/record.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;
using rules::kMeses;

QString LinkForm::helpInformation() {
  return QStringLiteral(
      "Para exibir a Ajuda do Campo, posicione o cursor\r\nno campo desejado e clique no botão Ajuda, ou aperte a "
      "tecla F1.");
}

LinkForm::LinkForm(const ui::EntryServices& services, const declaration::CurrentEstablishment& establishment,
                   const declaration::CurrentLink& link, declaration::link::LinkWarnings& warnings, QWidget* parent)
    : FormDialog(services, parent),
      establishment_(establishment),
      link_(link),
      warnings_(warnings),
      row_(store::bd8Vinc()) {
  setObjectName(QStringLiteral("TfmDadosEmpreg"));
  setHelpInformation(helpInformation());
  // Closed only through its buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  build();
  declareBindings();
}

LinkForm::~LinkForm() = default;

void LinkForm::build() {
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pcEmpregados"));
  // All seven tabs in sight: the person moves between them all the time. On a screen narrower
  // than their captions (1024 pixels) the captions are shortened, whole in their tool tips,
  // rather than the form made wider than the screen.
  pages_->tabBar()->setUsesScrollButtons(false);
  pages_->tabBar()->setElideMode(Qt::ElideRight);
  pessoais_ = new PessoaisPage;
  admissao_ = new AdmissaoPage;
  vinculo_ = new VinculoPage;
  afastamento_ = new AfastamentoPage;
  sindicais_ = new SindicaisPage;
  remuneracoes_ = new RemuneracoesPage;
  verbas_ = new VerbasPage;
  pages_->addTab(pessoais_, QStringLiteral("Dados Pessoais do Empregado/Servidor"));
  pages_->addTab(admissao_, QStringLiteral("Informações Admissão"));
  pages_->addTab(vinculo_, QStringLiteral("Vínculo Empregatício"));
  pages_->addTab(afastamento_, QStringLiteral("Afastamento"));
  pages_->addTab(sindicais_, QStringLiteral("Informações Sindicais"));
  pages_->addTab(remuneracoes_, QStringLiteral("Remunerações Mensais"));
  pages_->addTab(verbas_, QStringLiteral("Verbas Pagas na Rescisão"));
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabToolTip(i, pages_->tabText(i));
  // The pages scroll when the screen is smaller than the form (800 x 600); the buttons stay. The
  // pages move into the scrolled area before the buttons exist, so the Tab order still runs
  // through every field first.
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(pages_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);

  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  excluir_ = new QPushButton(QStringLiteral("&Excluir"), this);
  excluir_->setObjectName(QStringLiteral("BtExcluir"));
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancel_->setObjectName(QStringLiteral("BtCancelar"));
  ajuda_ = new QPushButton(QStringLiteral("&Ajuda"), this);
  ajuda_->setObjectName(QStringLiteral("BtAjuda"));
  ajuda_->setToolTip(QStringLiteral("Selecione o campo e clique aqui para obter o Ajuda"));
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, excluir_, cancel_, ajuda_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(scroll, 1);
  resize(1000, 580);
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!w->toolTip().isEmpty()) w->setToolTipDuration(6000);
  }

  setPages(pages_);
  setGuards({cancel_, excluir_, ajuda_});
  connect(ok_, &QPushButton::clicked, this, [this] { save(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
  connect(excluir_, &QPushButton::clicked, this, [this] { remove(); });
  connect(ajuda_, &QPushButton::clicked, this, [this] { showFieldHelp(); });
}

void LinkForm::declareBindings() {
  // The save pass judges in the order the bindings are declared, which is not the order of the
  // pages: the thirteenth salary before the leaves, the contractual salary's obligation after the
  // union contributions.
  declarePessoais();
  declareAdmissao();
  declareVinculo();
  declareRemuneracoes();
  declareAfastamento();
  declareSindicais();
  bind_.rule([this] { apply(rules::salarioObrigatorio(current())); });
  declareVerbas();
  attach(bind_);
}

void LinkForm::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  openLink();
}

void LinkForm::openLink() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
  const auto emp = store::findEstablishment(services().db,
                                            {establishment_.anBase, establishment_.inscricao, establishment_.prefixo});
  context_ = rules::LinkContext::of(establishment_, emp ? &*emp : nullptr);
  setWindowTitle(rules::linkCaption(context_));
  hold_ = std::make_unique<store::EstablishmentHold>(services().db, context_.key);
  std::optional<rules::StoredLink> stored;
  if (!link_.pis.isEmpty()) {
    stored = rules::findLink(services().db, context_.key, link_.pis, link_.admissao, link_.nome);
  }
  if (stored) {
    rowid_ = stored->rowid;
    loadedAdmissao_ = stored->row.value(vinc::DaAdmissaoEmpregado);
    load(stored->row);
    initialPis_ = row_.value(vinc::CoPisPasepEmpregado);
    lookedUpPis_ = initialPis_;
    excluir_->setEnabled(true);
    pages_->setCurrentIndex(Pessoais);
    moveFocus(pessoais_->nome);
  } else {
    rowid_ = 0;
    load(rules::novoVinculo(context_));
    excluir_->setEnabled(false);
    pages_->setCurrentIndex(Pessoais);
    moveFocus(pessoais_->pis);
  }
  // Another seat works on the establishment: the link is shown, never saved or deleted from here.
  readOnly_ = !hold_->held();
  if (readOnly_) {
    const QString text = store::inUseText(*hold_->holder());
    setWindowTitle(windowTitle() + QStringLiteral(" (") + text + QLatin1Char(')'));
    ok_->setEnabled(false);
    excluir_->setEnabled(false);
    showOnly();
    ui().show(app::DialogKind::Information, text);
  }
}

std::array<const ui::FieldPage<store::TableFamily::Vinc>*, 5> LinkForm::listedPages() const {
  return {&pessoais_->fields, &admissao_->fields, &vinculo_->fields, &afastamento_->fields, &sindicais_->fields};
}

void LinkForm::setDescriptions(const store::Record& r) {
  const auto& ref = reference();
  using declaration::link::descricao;
  for (const auto* page : listedPages()) {
    for (const auto& l : page->lookups()) l.box.description->setText(descricao(ref, l.field, r.value(l.field)));
  }
  // The work place's name and state come from its own rule.
  if (!r.value(vinc::CoMunicipioTrabalho).trimmed().isEmpty()) {
    const auto m = rules::municipioTrabalho(ref, r.value(vinc::CoMunicipioTrabalho));
    vinculo_->nomeMunicipio->setText(m.nome);
    vinculo_->uf->setText(m.uf);
  }
  showMonthName(false);
  showMonthName(true);
}

void LinkForm::load(const store::Record& stored) {
  row_ = stored;
  rules::paraTela(row_);
  bind_.load(row_);
  setDescriptions(row_);
  // Arrival year: open for a foreign nationality, or one already given.
  const QString nac = row_.value(vinc::CoNacionalidade).trimmed();
  if (!nac.isEmpty()) {
    const bool editable = !(nac == u"10" && row_.value(vinc::AnChegadaEmpregado).trimmed().isEmpty());
    ui::setEditable(pessoais_->anoChegada, editable);
    pessoais_->anoChegada->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
  }
  // Disability.
  const bool deficiente = row_.value(vinc::InDeficienteFisico) == u"1";
  ui::setEditable(pessoais_->tipoDeficiencia.code, deficiente);
  pessoais_->tipoDeficiencia.pick->setEnabled(deficiente);
  if (!deficiente) pessoais_->tipoDeficiencia.description->clear();
  // Permit: only for someone who may be under sixteen, never for the link type "55".
  const QString nasc = row_.value(vinc::DaNascimentoEmpregado);
  const QString anoNasc = nasc.mid(4, 4).trimmed();
  const QString tipo = row_.value(vinc::CoVinculo).trimmed();
  if (anoNasc.isEmpty() || tipo.isEmpty() || app::kAnoBase - anoNasc.toInt() > 16) {
    vinculo_->alvara->setValue(QStringLiteral("2"));
    vinculo_->alvara->setEnabled(false);
  } else if (tipo == u"55") {
    vinculo_->alvara->setEnabled(false);
  } else {
    vinculo_->alvara->setEnabled(true);
    vinculo_->alvara->setValue(row_.value(vinc::InAlvaraEmpregado) == u"1" ? QStringLiteral("1") : QStringLiteral("2"));
  }
  loadTermination();
  loadUnion();
}

store::Record LinkForm::current() const {
  store::Record r = row_;
  bind_.collect(r);
  r.set(vinc::CoInstrucao, rules::instrucaoPreenchida(r.value(vinc::CoInstrucao)));
  // Without a disability its type is stored "0".
  if (r.value(vinc::InDeficienteFisico) != u"1") r.set(vinc::CoDeficienteFisico, QStringLiteral("0"));
  return r;
}

bool LinkForm::save() {
  if (readOnly_) return false;
  QCoreApplication::processEvents();
  // Inside the pass the rules also judge the fields left empty.
  const bool passed = runSavePass(bind_);
  if (!passed) return false;

  // The year's pay as a whole.
  const store::Record r = current();
  if (const auto v = rules::plausibilidade13(r); !v.passou()) {
    pages_->setCurrentIndex(Remuneracoes);
    shown(v.codigo);
  }
  if (const auto v = rules::semRemuneracao(r); v.recusou()) {
    if (!attempt([&] { apply(v); })) return false;
  }

  store::Record out = r;
  out.set(vinc::AnBase, context_.key.anBase);
  out.set(vinc::CoCgcCeiEstabelecimento, context_.key.inscricao);
  out.set(vinc::NuPrefixoEstabelecimento, context_.key.prefixo);
  rules::paraArmazenamento(out);
  if (vinculo_->alvara->value().isEmpty()) out.set(vinc::InAlvaraEmpregado, QStringLiteral("2"));
  // The descriptions shown are kept with the codes, in the columns their definitions name.
  for (const auto* page : listedPages()) {
    for (const auto& l : page->lookups()) {
      if (const int kept = store::fieldNotes(l.field).description; kept >= 0) {
        const store::FieldDef& column = store::bd8Vinc().fields[size_t(kept)];
        out.setByName(QLatin1StringView(column.name), l.box.description->text().left(column.width));
      }
    }
  }
  out.set(vinc::NoMunicipioTrabalho, vinculo_->nomeMunicipio->text().left(vinc::NoMunicipioTrabalho.width));
  out.set(vinc::SgUfTrabalho, vinculo_->uf->text().left(vinc::SgUfTrabalho.width));
  pages_->setCurrentIndex(Pessoais);

  // A failed write keeps the form open with what was typed: the person may correct the key or
  // try again, and nothing was written.
  try {
    return writeThrough(
        [&] {
          const rules::SaveResult result = rules::saveLink(services().db, out, rowid_);
          if (result.outcome == rules::SaveOutcome::DuplicateKey) {
            shown(QStringLiteral("1059"));
            moveFocus(admissao_->admissao);
            return false;
          }
          if (result.outcome == rules::SaveOutcome::ChangedElsewhere) {
            ui().show(app::DialogKind::Warning, store::changedElsewhereText());
            return false;
          }
          row_ = out;
          rowid_ = result.rowid;
          finish(result.counts.vinculos < 1 ? Outcome::EstablishmentList : Outcome::ShowList);
          return true;
        },
        hold_.get());
  } catch (const store::StorageError& e) {
    ui().show(app::DialogKind::Error, app::reportFor(e).text);
  } catch (const store::DatabaseError& e) {
    ui().show(app::DialogKind::Error, app::reportFor(e).text);
  }
  return false;
}

void LinkForm::cancel() {
  // The question throws the typed link away: a hasty Enter answers No.
  if (!readOnly_ && !pessoais_->pis->digits().isEmpty() &&
      ui().showQuestion(QStringLiteral("Confirmação"),
                        QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?"),
                        true) != app::kMrYes) {
    moveFocus(pessoais_->nome);
    return;
  }
  // With the server away the person leaves knowingly; the list that follows meets it again.
  Outcome next = Outcome::ShowList;
  unlessServerLost([&] {
    if (rules::linkCounts(services().db, context_.key).vinculos <= 0) next = Outcome::EstablishmentList;
  });
  finish(next);
}

void LinkForm::remove() {
  if (!ui().askBeforeLosing(QStringLiteral("Deseja excluir o vínculo?"))) {
    moveFocus(pessoais_->nome);
    return;
  }
  underAgeDeletion(false);
}

void LinkForm::finish(Outcome outcome) {
  outcome_ = outcome;
  hold_.reset();  // the establishment is free for other seats from here
  if (outcome == Outcome::ShowList || outcome == Outcome::SearchPis) {
    accept();
  } else {
    QDialog::reject();
  }
}

void LinkForm::reject() {
  // Esc asks like "&Cancelar".
  cancel();
}

}  // namespace paveno::entry::link
