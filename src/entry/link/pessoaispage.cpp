#include "entry/link/pessoaispage.h"

#include "base/abort.h"
#include "base/valueformat.h"
#include "declaration/linkidentity.h"
#include "declaration/linksave.h"
#include "entry/link/linkform.h"
#include "ui/listchoice.h"
#include "validation/checkdigits.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

namespace {

using P = ui::Placement<store::TableFamily::Vinc>;

// The answers of the disability question as the page has always shown them.
constexpr ui::Option kDeficiencia[] = {{u"Sim ", u"1"}, {u"Não", u"2"}};
constexpr ui::Option kSexo[] = {{u"1-Masculino", u"1"}, {u"2-Feminino", u"2"}};

// The page: its boxes in the order the person types through them, which is also the order the
// save pass judges them in. The captions and help topics are the fields' own (vinc.def).
constexpr P kPessoais[] = {
    P::box(u"Identificação do empregado / servidor", {0, 0, 1, 2}),
    P::above(vinc::CoPisPasepEmpregado, {0, 0}),
    P::above(vinc::NoEmpregado, {0, 1}).upper().trimmed().stretch(),
    P::above(vinc::DaNascimentoEmpregado, {0, 2}),
    P::titled(vinc::CoTipoRaca, {1, 0}).lookup(ui::LookupKind::Raca),
    P::titled(vinc::InDeficienteFisico, {1, 1}).options(kDeficiencia),
    P::titled(vinc::CoDeficienteFisico, {2, 0}).lookup(ui::LookupKind::Deficiencia),
    P::titled(vinc::InSexo, {2, 1}).options(kSexo),
    P::titled(vinc::CoNacionalidade, {3, 0}).lookup(ui::LookupKind::Nacionalidade),
    P::left(vinc::AnChegadaEmpregado, {0, 2}).shut(),  // opened for a foreign nationality
    P::titled(vinc::CoInstrucao, {3, 1}).lookup(ui::LookupKind::Instrucao),
    P::box(u"Carteira de Trabalho ", {4, 0}),
    P::left(vinc::NuCartTrabEmpregado, {0, 0}),
    P::left(vinc::SeCartTrabEmpregado, {0, 2}).plain().upper().trimmed(),
    P::titled(vinc::CoCpfEmpregado, {4, 1}),
    P::titled(vinc::TxUsoEmpregado, {5, 0}).upper(),
};

}  // namespace

PessoaisPage::PessoaisPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kPessoais),
      pis(fields.as<ui::MaskedEdit>(vinc::CoPisPasepEmpregado)),
      nome(fields.as<QLineEdit>(vinc::NoEmpregado)),
      nascimento(fields.as<ui::MaskedEdit>(vinc::DaNascimentoEmpregado)),
      raca(fields.coded(vinc::CoTipoRaca)),
      deficiencia(fields.as<ui::RadioGroup>(vinc::InDeficienteFisico)),
      tipoDeficiencia(fields.coded(vinc::CoDeficienteFisico)),
      sexo(fields.as<QComboBox>(vinc::InSexo)),
      nacionalidade(fields.coded(vinc::CoNacionalidade)),
      anoChegada(fields.as<ui::MaskedEdit>(vinc::AnChegadaEmpregado)),
      instrucao(fields.coded(vinc::CoInstrucao)),
      ctps(fields.as<ui::MaskedEdit>(vinc::NuCartTrabEmpregado)),
      serie(fields.as<QLineEdit>(vinc::SeCartTrabEmpregado)),
      cpf(fields.as<ui::MaskedEdit>(vinc::CoCpfEmpregado)),
      uso(fields.as<QLineEdit>(vinc::TxUsoEmpregado)) {}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declarePessoais() {
  using ui::Pass;
  auto& b = bind_;
  const auto& placed = pessoais_->fields;
  placed.bindAll(b);
  b.at(vinc::CoPisPasepEmpregado).checks([this](Pass pass) {
    const QString now = pessoais_->pis->digits();
    if (rowid_ != 0) {
      if (now != initialPis_) {
        pessoais_->pis->setDigits(initialPis_);
        pessoais_->pis->showMasked(QString::fromLatin1(app::masks::kPis));
        refuseText(app::DialogKind::Error,
                   QStringLiteral("Você não pode alterar o código PIS/PASEP.\r\nSe o código está errado exclua esse "
                                  "empregado e inclua-o novamente."),
                   pessoais_->pis);
      }
    } else {
      apply(rules::pis(now));
    }
    if (pass == Pass::Exit && rowid_ == 0 && !validation::SoZeros(now) && now != lookedUpPis_) {
      lookedUpPis_ = now;
      lookupExistingPis();
    }
  });
  b.at(vinc::NoEmpregado).checks([this](Pass pass) {
    const QString n = pessoais_->nome->text().trimmed();
    if (n.isEmpty() && pass == Pass::Exit) return;
    apply(rules::nome(reference(), n, pessoais_->pis->digits()));
  });
  b.at(vinc::DaNascimentoEmpregado).checks([this](Pass pass) {
    const bool saindo = pass == Pass::Exit;
    const QString n = pessoais_->nascimento->digits();
    if (n.isEmpty() && saindo) return;
    apply(rules::dataNascimento(n));
    if (saindo) {
      const int divergentes = rules::birthMismatches(services().db, context_.key, pessoais_->pis->digits(), n,
                                                     pessoais_->nome->text().trimmed());
      apply(rules::nascimentoDuplicado(divergentes, rowid_ == 0));
    }
    apply(rules::nascimentoAno(n, context_, saindo));
  });
  b.at(vinc::CoTipoRaca).checks([this](Pass pass) { checkRaca(pass); });
  // The answer opens or shuts the type of disability, and the route goes on past what it shut.
  b.at(vinc::InDeficienteFisico).check([this] {
    auto* page = pessoais_;
    if (page->deficiencia->value() == u"1") {
      ui::setEditable(page->tipoDeficiencia.code, true);
      page->tipoDeficiencia.code->setFocusPolicy(Qt::StrongFocus);
      page->tipoDeficiencia.pick->setEnabled(true);
      page->tipoDeficiencia.description->clear();
    } else {
      page->tipoDeficiencia.code->setDigits(QStringLiteral("0"));
      page->tipoDeficiencia.code->clear();
      ui::setEditable(page->tipoDeficiencia.code, false);
      // Shut as it was at first: no stop of Shift+Tab either.
      page->tipoDeficiencia.code->setFocusPolicy(Qt::NoFocus);
      page->tipoDeficiencia.pick->setEnabled(false);
      page->tipoDeficiencia.description->clear();
      row_.set(vinc::CoDeficienteFisico, QStringLiteral("0"));
    }
    moveOn(page->fields, vinc::InDeficienteFisico);
  });
  onEnter(placed.widget(vinc::InDeficienteFisico), [this] {
    for (QRadioButton* r : pessoais_->deficiencia->buttons()) {
      r->setToolTip(QStringLiteral("Informe se o empregado é portador de deficiência habilitado"));
    }
  });
  b.at(vinc::CoDeficienteFisico)
      .check([this] {
        if (!pessoais_->tipoDeficiencia.code->isReadOnly()) checkTipoDeficiencia();
      })
      .onSave([this] { checkTipoDeficiencia(); });
  b.at(vinc::InSexo).checks([this](Pass pass) {
    const auto v = rules::sexo(current().value(vinc::InSexo));
    if (pass == Pass::Exit) {
      apply(v);
    } else if (!v.passou()) {
      shown(v.codigo);  // 3524 does not stop the save
    }
  });
  // A choice made from the list is an answer given: on to the next field. Stepping through the
  // answers with the arrows stays in the box until Tab.
  ui::onChosenFromList(pessoais_->sexo, [this] { moveOn(pessoais_->fields, vinc::InSexo); });
  b.at(vinc::CoNacionalidade).checks([this](Pass pass) { checkNacionalidade(pass); });
  b.at(vinc::AnChegadaEmpregado).checks([this](Pass) { apply(rules::anoChegada(current(), context_)); });
  b.at(vinc::CoInstrucao).checks([this](Pass pass) { checkInstrucao(pass); });
  b.at(vinc::NuCartTrabEmpregado).checks([this](Pass) { apply(rules::ctpsNumero(current())); });
  b.at(vinc::SeCartTrabEmpregado).checks([this](Pass) { apply(rules::ctpsSerie(current())); });
  b.at(vinc::CoCpfEmpregado).checks([this](Pass pass) {
    if (pessoais_->cpf->digits().isEmpty() && pass == Pass::Exit) return;
    apply(rules::cpf(current()));
  });
  // The page's last field leads on to the admission, whichever way it was left.
  b.at(vinc::TxUsoEmpregado).checks([this](Pass pass) {
    const QString u = pessoais_->uso->text();
    if (!u.trimmed().isEmpty()) apply(rules::usoEmpresa(u));
    if (pass == Pass::Exit) moveOn(pessoais_->fields, vinc::TxUsoEmpregado);
  });
  // Nationality's own check opens the arrival year and leads there, or past it.
  attachLookups(placed, b, {vinc::CoNacionalidade});
}

void LinkForm::lookupExistingPis() {
  const auto existing = rules::firstWithPis(services().db, context_.key, pessoais_->pis->digits());
  if (!existing) return;
  if (!confirmed(QStringLiteral("1050"))) {
    searchPis_ = pessoais_->pis->digits();
    finish(Outcome::SearchPis);
    throw app::SilentAbort();
  }
  copyPersonalData(*existing);
  // The person's data came from the other link: what is left to type is the CPF.
  moveFocus(pessoais_->fields.widget(vinc::CoCpfEmpregado));
}

void LinkForm::copyPersonalData(const store::Record& from) {
  // The person's data is this page's: all of it but the PIS being typed and the company's own
  // note, which belong to the link.
  store::Record r = current();
  for (vinc::FieldId f : pessoais_->fields.fields()) {
    if (f != vinc::CoPisPasepEmpregado && f != vinc::TxUsoEmpregado) r.set(f, from.value(f));
  }
  const QString pisTyped = pessoais_->pis->digits();
  load(r);
  pessoais_->pis->setDigits(pisTyped);
  pessoais_->pis->showMasked(QString::fromLatin1(app::masks::kPis));
  pages_->setCurrentIndex(Pessoais);
}

void LinkForm::checkRaca(ui::Pass pass) {
  const bool saving = pass == ui::Pass::Save;
  const QString r = pessoais_->raca.code->digits();
  if (r.isEmpty() && !saving) {
    pessoais_->raca.description->clear();
  } else {
    apply(rules::raca(reference(), r));
    pessoais_->raca.description->setText(rules::descricao(reference(), vinc::CoTipoRaca, r));
  }
  if (!saving) moveOn(pessoais_->fields, vinc::CoTipoRaca);
}

void LinkForm::checkTipoDeficiencia() {
  const store::Record r = current();
  QString tipo = r.value(vinc::CoDeficienteFisico);
  if (r.value(vinc::InDeficienteFisico) != u"1" && tipo.isEmpty()) tipo = QStringLiteral("0");
  apply(rules::tipoDeficiencia(reference(), tipo, r.value(vinc::InDeficienteFisico)));
  pessoais_->tipoDeficiencia.description->setText(rules::descricao(reference(), vinc::CoDeficienteFisico, tipo));
}

void LinkForm::checkNacionalidade(ui::Pass pass) {
  const bool saindo = pass == ui::Pass::Exit;
  const bool saving = !saindo;
  auto* p = pessoais_;
  const QString n = p->nacionalidade.code->digits();
  if (n.isEmpty() && !saving) return;
  apply(rules::nacionalidade(reference(), n));
  p->nacionalidade.description->setText(rules::descricao(reference(), vinc::CoNacionalidade, n));
  if (!saindo) return;
  pages_->setCurrentIndex(Pessoais);
  // A foreign nationality opens the arrival year, the route then goes there; Brazilian shuts it
  // and the route passes it over.
  if (n != u"10") {
    ui::setEditable(p->anoChegada, true);
    p->anoChegada->setFocusPolicy(Qt::StrongFocus);
    moveOn(p->fields, vinc::CoNacionalidade);
    // The link being keyed counts once it is stored.
    if (rules::tooManyForeigners(rules::linkCounts(services().db, context_.key))) shown(QStringLiteral("0393"));
  } else {
    p->anoChegada->clear();
    ui::setEditable(p->anoChegada, false);
    p->anoChegada->setFocusPolicy(Qt::NoFocus);
    moveOn(p->fields, vinc::CoNacionalidade);
  }
}

void LinkForm::checkInstrucao(ui::Pass pass) {
  const bool saving = pass == ui::Pass::Save;
  const QString i = rules::instrucaoPreenchida(pessoais_->instrucao.code->digits());
  if (i.isEmpty() && !saving) return;
  pessoais_->instrucao.code->setDigits(i);
  apply(rules::instrucao(reference(), i));
  pessoais_->instrucao.description->setText(rules::descricao(reference(), vinc::CoInstrucao, i));
}

}  // namespace paveno::entry::link
