#include "entry/link/pessoaispage.h"

#include "base/abort.h"
#include "declaration/linkidentity.h"
#include "declaration/linksave.h"
#include "entry/link/admissaopage.h"
#include "entry/link/linkform.h"
#include "ui/masks.h"
#include "validation/checkdigits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

PessoaisPage::PessoaisPage(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  auto* id = new QGroupBox(QStringLiteral("Identificação do empregado / servidor"), this);
  auto* ig = new QGridLayout(id);
  pis = new ui::MaskedEdit(id);
  nome = new QLineEdit(id);
  nascimento = new ui::MaskedEdit(id);
  ig->addWidget(new QLabel(QStringLiteral("Código PIS/PASEP"), id), 0, 0);
  ig->addWidget(pis, 1, 0);
  ig->addWidget(new QLabel(QStringLiteral("Nome do empregado / servidor"), id), 0, 1);
  ig->addWidget(nome, 1, 1);
  ig->addWidget(new QLabel(QStringLiteral("Data de Nascimento\n(dd/mm/aaaa)"), id), 0, 2);
  ig->addWidget(nascimento, 1, 2);
  ig->setColumnStretch(1, 1);
  grid->addWidget(id, 0, 0, 1, 2);

  auto* rg = new QGroupBox(QStringLiteral("Raça/Cor"), this);
  auto* rl = new QGridLayout(rg);
  raca = codedField(rg, rl, 0, 0, QString(), QStringLiteral("Relação de Raça/Cor"));
  grid->addWidget(rg, 1, 0);

  deficiencia = new ui::RadioGroup(QStringLiteral("Portador de Deficiência"), Qt::Horizontal, this);
  deficiencia->addOption(QStringLiteral("Sim "), QStringLiteral("1"));
  deficiencia->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  grid->addWidget(deficiencia, 1, 1);

  auto* dg = new QGroupBox(QStringLiteral("Tipo de Deficiência"), this);
  auto* dl = new QGridLayout(dg);
  tipoDeficiencia = codedField(dg, dl, 0, 0, QString(), QStringLiteral("Relação de Tipos de Deficiência"));
  grid->addWidget(dg, 2, 0);

  auto* sg = new QGroupBox(QStringLiteral("Sexo"), this);
  auto* sl = new QGridLayout(sg);
  sexo = new QComboBox(sg);
  sexo->addItems({QStringLiteral("1-Masculino"), QStringLiteral("2-Feminino")});
  sexo->setCurrentIndex(-1);
  sl->addWidget(sexo, 0, 0);
  grid->addWidget(sg, 2, 1);

  auto* ng = new QGroupBox(QStringLiteral("Nacionalidade"), this);
  auto* nl = new QGridLayout(ng);
  nacionalidade = codedField(ng, nl, 0, 0, QString(), QStringLiteral("Relação de Nacionalidade"));
  anoChegada = new ui::MaskedEdit(ng);
  ui::setEditable(anoChegada, false);
  anoChegada->setFocusPolicy(Qt::NoFocus);
  nl->addWidget(new QLabel(QStringLiteral("Ano de chegada"), ng), 0, 2);
  nl->addWidget(anoChegada, 0, 3);
  grid->addWidget(ng, 3, 0);

  auto* eg = new QGroupBox(QStringLiteral("Grau de instrução "), this);
  auto* el = new QGridLayout(eg);
  instrucao = codedField(eg, el, 0, 0, QString(), QStringLiteral("Relação de Grau de Instrução"));
  grid->addWidget(eg, 3, 1);

  auto* cg = new QGroupBox(QStringLiteral("Carteira de Trabalho "), this);
  auto* cl = new QGridLayout(cg);
  ctps = new ui::MaskedEdit(cg);
  serie = new QLineEdit(cg);
  cl->addWidget(new QLabel(QStringLiteral("Número"), cg), 0, 0);
  cl->addWidget(ctps, 0, 1);
  cl->addWidget(new QLabel(QStringLiteral("Série"), cg), 0, 2);
  cl->addWidget(serie, 0, 3);
  grid->addWidget(cg, 4, 0);

  auto* fg = new QGroupBox(QStringLiteral("CPF "), this);
  auto* fl = new QGridLayout(fg);
  cpf = new ui::MaskedEdit(fg);
  fl->addWidget(cpf, 0, 0);
  grid->addWidget(fg, 4, 1);

  auto* ug = new QGroupBox(QStringLiteral("Para uso da Empresa"), this);
  auto* ul = new QGridLayout(ug);
  uso = new QLineEdit(ug);
  ul->addWidget(uso, 0, 0);
  grid->addWidget(ug, 5, 0);
  grid->setRowStretch(6, 1);
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declarePessoais() {
  using ui::Pass;
  auto& b = bind_;
  auto* p = pessoais_;
  b.digits(p->pis, vinc::CoPisPasepEmpregado)
      .autoMask(QStringLiteral("999.99999.99.9"))
      .help(63)
      .checks([this](Pass pass) {
        const QString now = pessoais_->pis->digits();
        if (rowid_ != 0) {
          if (now != initialPis_) {
            pessoais_->pis->setDigits(initialPis_);
            pessoais_->pis->showMasked(QStringLiteral("999.99999.99.9"));
            refuseText(
                app::DialogKind::Error,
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
  b.text(p->nome, vinc::NoEmpregado).upper().trimmed().help(64).checks([this](Pass pass) {
    const QString n = pessoais_->nome->text().trimmed();
    if (n.isEmpty() && pass == Pass::Exit) return;
    apply(rules::nome(reference(), n, pessoais_->pis->digits()));
  });
  b.digits(p->nascimento, vinc::DaNascimentoEmpregado).date().help(65).checks([this](Pass pass) {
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
  b.digits(p->raca.code, vinc::CoTipoRaca).help(66).checks([this](Pass pass) { checkRaca(pass); });
  b.choice(p->deficiencia, vinc::InDeficienteFisico).help(176).check([this] {
    auto* page = pessoais_;
    if (page->deficiencia->value() == u"1") {
      ui::setEditable(page->tipoDeficiencia.code, true);
      page->tipoDeficiencia.code->setFocusPolicy(Qt::StrongFocus);
      page->tipoDeficiencia.pick->setEnabled(true);
      page->tipoDeficiencia.description->clear();
      moveFocus(page->tipoDeficiencia.code);
      return;
    }
    page->tipoDeficiencia.code->setDigits(QStringLiteral("0"));
    page->tipoDeficiencia.code->clear();
    ui::setEditable(page->tipoDeficiencia.code, false);
    page->tipoDeficiencia.pick->setEnabled(false);
    page->tipoDeficiencia.description->clear();
    row_.set(vinc::CoDeficienteFisico, QStringLiteral("0"));
    moveFocus(page->sexo);
  });
  onEnter(p->deficiencia, [this] {
    for (QRadioButton* r : pessoais_->deficiencia->buttons()) {
      r->setToolTip(QStringLiteral("Informe se o empregado é portador de deficiência habilitado"));
    }
  });
  b.digits(p->tipoDeficiencia.code, vinc::CoDeficienteFisico)
      .help(194)
      .check([this] {
        if (!pessoais_->tipoDeficiencia.code->isReadOnly()) checkTipoDeficiencia();
      })
      .onSave([this] { checkTipoDeficiencia(); });
  b.combo(p->sexo, vinc::InSexo).help(68).checks([this](Pass pass) {
    const auto v = rules::sexo(current().value(vinc::InSexo));
    if (pass == Pass::Exit) {
      apply(v);
    } else if (!v.passou()) {
      shown(v.codigo);  // 3524 does not stop the save
    }
  });
  connect(p->sexo, qOverload<int>(&QComboBox::activated), this, [this] { moveFocus(pessoais_->nacionalidade.code); });
  b.digits(p->nacionalidade.code, vinc::CoNacionalidade).help(69).checks([this](Pass pass) {
    checkNacionalidade(pass);
  });
  b.digits(p->anoChegada, vinc::AnChegadaEmpregado).help(70).checks([this](Pass) {
    apply(rules::anoChegada(current(), context_));
  });
  b.digits(p->instrucao.code, vinc::CoInstrucao).help(71).checks([this](Pass pass) { checkInstrucao(pass); });
  b.digits(p->ctps, vinc::NuCartTrabEmpregado).help(72).checks([this](Pass) { apply(rules::ctpsNumero(current())); });
  b.text(p->serie, vinc::SeCartTrabEmpregado).upper().trimmed().help(72).checks([this](Pass) {
    apply(rules::ctpsSerie(current()));
  });
  b.digits(p->cpf, vinc::CoCpfEmpregado).autoMask(ui::masks::kCpfMask).help(73).checks([this](Pass pass) {
    if (pessoais_->cpf->digits().isEmpty() && pass == Pass::Exit) return;
    apply(rules::cpf(current()));
  });
  b.text(p->uso, vinc::TxUsoEmpregado).upper().help(74).checks([this](Pass pass) {
    const QString u = pessoais_->uso->text();
    if (!u.trimmed().isEmpty()) apply(rules::usoEmpresa(u));
    if (pass == Pass::Exit) moveFocus(admissao_->admissao);
  });

  const auto pick = [this](QToolButton* button, ui::LookupKind kind, QLineEdit* code, std::function<void()> after) {
    connect(button, &QToolButton::clicked, this, [this, kind, code, after] {
      services().pick(kind, code, this);
      attempt(after);
    });
  };
  pick(p->raca.pick, ui::LookupKind::Raca, p->raca.code, [this] {
    checkRaca(ui::Pass::Exit);
    moveFocus(pessoais_->deficiencia);
  });
  pick(p->tipoDeficiencia.pick, ui::LookupKind::Deficiencia, p->tipoDeficiencia.code, [this] {
    checkTipoDeficiencia();
    moveFocus(pessoais_->sexo);
  });
  pick(p->nacionalidade.pick, ui::LookupKind::Nacionalidade, p->nacionalidade.code,
       [this] { checkNacionalidade(ui::Pass::Exit); });
  pick(p->instrucao.pick, ui::LookupKind::Instrucao, p->instrucao.code, [this] {
    checkInstrucao(ui::Pass::Exit);
    moveFocus(pessoais_->ctps);
  });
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
  moveFocus(pessoais_->cpf);
}

void LinkForm::copyPersonalData(const store::Record& from) {
  store::Record r = current();
  for (vinc::FieldId f :
       {vinc::NoEmpregado, vinc::DaNascimentoEmpregado, vinc::CoNacionalidade, vinc::AnChegadaEmpregado,
        vinc::CoTipoRaca, vinc::InDeficienteFisico, vinc::CoDeficienteFisico, vinc::CoInstrucao,
        vinc::NuCartTrabEmpregado, vinc::SeCartTrabEmpregado, vinc::CoCpfEmpregado, vinc::InSexo}) {
    r.set(f, from.value(f));
  }
  const QString pisTyped = pessoais_->pis->digits();
  load(r);
  pessoais_->pis->setDigits(pisTyped);
  pessoais_->pis->showMasked(QStringLiteral("999.99999.99.9"));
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
  if (!saving) moveFocus(pessoais_->deficiencia);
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
  if (n != u"10") {
    ui::setEditable(p->anoChegada, true);
    p->anoChegada->setFocusPolicy(Qt::StrongFocus);
    moveFocus(p->anoChegada);
    // The link being keyed counts once it is stored.
    if (rules::tooManyForeigners(rules::linkCounts(services().db, context_.key))) shown(QStringLiteral("0393"));
  } else {
    p->anoChegada->clear();
    ui::setEditable(p->anoChegada, false);
    p->anoChegada->setFocusPolicy(Qt::NoFocus);
    moveFocus(p->instrucao.code);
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
