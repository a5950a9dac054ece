// Where the loader takes each staging column from: the slot of the record's descriptor set that
// carries it, worked out once from the declaration file layout and the field constants.
#pragma once

#include <vector>

namespace paveno::analysis {

// A staging column filled from a slot of the record's descriptor set.
struct Coluna {
  int indice;  // in the table definition
  int slot;
};

// Where each loaded value comes from, worked out once from the layout and the table
// definitions.
struct MapaCarga {
  // Type 0
  std::vector<Coluna> respAparados, respComoLidos;
  int respRecibo, respRetificacao, slotRecibo, slotRetificacao;
  int respCrea, slotCrea;
  // Type 1
  std::vector<Coluna> empAparados, empComoLidos, empAtual;  // empAtual: current layout only
  struct Zerado {
    int indice;
    int largura;
  };
  std::vector<Zerado> empZeradosAnterior;
  int slotAnoBase, slotMatriculaCei, slotVetu, slotEncerramento, slotPat, slotSimples, slotPorte, slotCnae, slotNatJur;
  int empAnBase, empInscricao, empPrefixo, empVinculado, empSequencial, empTxtCnae, empTxtNatJur, empEncerramento,
      empPat, empSimples, empPorte, empCentralizada, empAtividade, empVinculos, empEstrangeiros;
  // Type 2
  std::vector<Coluna> vincComoLidos, vincValores, vincDemais;  // vincValores: zeroed for another year
  int vincAnBase, vincInscricao, vincPrefixo, vincSequencial, vincNome, slotNome;
  int vincDeficiente, vincInDeficiente, vincSindicalizado;
  struct Descricao {
    int indice;
    int tabela;
    int slotCodigo;
  };
  std::vector<Descricao> vincDescricoes;
  int vincUfTrabalho, slotMunicipioTrabalho, slotNacionalidade;
  // Type 9
  int slotPesquisa;

  MapaCarga();
};

// The one map, built on first use.
const MapaCarga& mapaCarga();

}  // namespace paveno::analysis
