// "Informações Referentes ao Empregado / Servidor": one employment link of BD8Vinc on seven
// pages. Every field is judged when left and again, in a fixed order, by "&Ok" before the row is
// written with the establishment's counters. Opening, loading, saving, Cancel and Delete are in
// linkform.cpp; each page's controls and exit rules in the page's own file; the rules themselves
// in declaration/link*.h.
#pragma once

#include "declaration/currentestablishment.h"
#include "declaration/linkcontract.h"
#include "declaration/linksave.h"
#include "store/seathold.h"
#include "ui/binding.h"
#include "ui/formdialog.h"

#include <array>
#include <memory>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace paveno::entry::link {

class PessoaisPage;
class AdmissaoPage;
class VinculoPage;
class AfastamentoPage;
class SindicaisPage;
class RemuneracoesPage;
class VerbasPage;

class LinkForm : public ui::FormDialog {
  Q_OBJECT
 public:
  enum Page { Pessoais = 0, Admissao, Vinculo, Afastamento, Sindicais, Remuneracoes, Verbas };
  enum class Outcome {
    ShowList,           // back to the link list
    EstablishmentList,  // the establishment has no link left: the establishment list
    SearchPis,          // an existing PIS not taken over: the list, searching for it
  };

  // link: the link to show (its PIS empty for a new one). warnings: the run's counts of the two
  // limited link-type warnings.
  LinkForm(const ui::EntryServices& services, const declaration::CurrentEstablishment& establishment,
           const declaration::CurrentLink& link, declaration::link::LinkWarnings& warnings, QWidget* parent = nullptr);
  ~LinkForm() override;

  bool save();    // "&Ok"
  void cancel();  // "&Cancelar"
  void remove();  // "&Excluir"

  Outcome outcome() const { return outcome_; }
  QString searchPis() const { return searchPis_; }
  QString mode() const { return rowid_ == 0 ? QStringLiteral("I") : QStringLiteral("A"); }
  const store::Record& row() const { return row_; }

  QTabWidget* pages() const { return pages_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* excluirButton() const { return excluir_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* ajudaButton() const { return ajuda_; }
  PessoaisPage* pessoais() const { return pessoais_; }
  AdmissaoPage* admissao() const { return admissao_; }
  VinculoPage* vinculo() const { return vinculo_; }
  AfastamentoPage* afastamento() const { return afastamento_; }
  SindicaisPage* sindicais() const { return sindicais_; }
  RemuneracoesPage* remuneracoes() const { return remuneracoes_; }
  VerbasPage* verbas() const { return verbas_; }

  static QString helpInformation();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  using VincVerdict = declaration::VincVerdict;
  void build();
  void declareBindings();
  void openLink();
  void load(const store::Record& stored);
  store::Record current() const;  // what the screen holds, in stored form
  void apply(const VincVerdict& v) { FormDialog::apply(v, v.foco ? bind_.widget(*v.foco) : nullptr); }
  void finish(Outcome outcome);
  void setDescriptions(const store::Record& r);
  // The pages built from their placement lists, in the pages' order: the codes' descriptions
  // are shown and kept by looping over their lookups.
  std::array<const ui::FieldPage<store::TableFamily::Vinc>*, 5> listedPages() const;

  // The fields' checks are declared with their bindings, page by page (declare* in each page's
  // file); what more than one control runs (a field's exit, its pick button, another field's
  // check) is a function here.
  // pessoaispage.cpp
  void declarePessoais();
  void lookupExistingPis();
  void checkRaca(ui::Pass pass);
  void checkTipoDeficiencia();
  void checkNacionalidade(ui::Pass pass);
  void checkInstrucao(ui::Pass pass);
  void copyPersonalData(const store::Record& from);
  // admissaopage.cpp
  void declareAdmissao();
  void checkAdmissao(ui::Pass pass);
  void checkTipoAdmissao(ui::Pass pass);
  void checkTipoSalario(ui::Pass pass);
  void checkCbo(ui::Pass pass);
  // vinculopage.cpp
  void declareVinculo();
  void checkVinculo(ui::Pass pass);
  void checkAlvara();
  void underAgeDeletion(bool focusName);
  void leaveCausa();
  void checkCausa();
  void leaveDesligamento();
  void leaveAvisoPrevio();
  void checkAvisoPrevio();
  void setRescissionEnabled(bool enabled);
  void loadTermination();
  // afastamentopage.cpp
  void declareAfastamento();
  void checkMotivo(int i, bool saindo);
  // sindicaispage.cpp
  void declareSindicais();
  void setAssociativeRows(bool editable);
  void loadUnion();
  // remuneracoespage.cpp
  void declareRemuneracoes();
  void checkMes13(bool final, ui::Pass pass);
  void checkValor13(bool final, ui::Pass pass);
  void showMonthName(bool final);
  // verbaspage.cpp
  void declareVerbas();

  declaration::CurrentEstablishment establishment_;
  declaration::link::LinkContext context_;
  declaration::CurrentLink link_;
  declaration::link::LinkWarnings& warnings_;
  store::Record row_;
  qint64 rowid_ = 0;
  QString initialPis_;
  QString lookedUpPis_;
  QString loadedAdmissao_;
  QString avisoIdade_;
  bool salaryWarningShown_ = false;
  bool noticeIndemnified_ = false;
  bool rescissionEnabled_ = false;
  bool shownOnce_ = false;
  Outcome outcome_ = Outcome::ShowList;
  QString searchPis_;
  ui::Bindings<store::TableFamily::Vinc> bind_;

  QTabWidget* pages_ = nullptr;
  // The pages, in the order of their tabs (Page).
  PessoaisPage* pessoais_ = nullptr;
  AdmissaoPage* admissao_ = nullptr;
  VinculoPage* vinculo_ = nullptr;
  AfastamentoPage* afastamento_ = nullptr;
  SindicaisPage* sindicais_ = nullptr;
  RemuneracoesPage* remuneracoes_ = nullptr;
  VerbasPage* verbas_ = nullptr;
  // The link's establishment held for this form while it is open; another seat's hold opens the
  // link read-only.
  std::unique_ptr<store::EstablishmentHold> hold_;
  bool readOnly_ = false;  // another seat held the establishment when the form opened
  QPushButton* ok_ = nullptr;
  QPushButton* excluir_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* ajuda_ = nullptr;
};

}  // namespace paveno::entry::link
