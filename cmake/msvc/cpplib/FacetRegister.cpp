// std::_Facet_Register: the C++ library hands it each facet that it made on demand for
// std::use_facet, always under its locale lock, so that the module frees them when it ends.
#include <stdlib.h>
#include <xfacet>

namespace {

struct FacetNode {
  FacetNode* next;
  std::_Facet_base* facet;
};

FacetNode* gFacets = nullptr;
bool gFreedAtExit = false;

void FreeFacets() {
  while (FacetNode* const node = gFacets) {
    gFacets = node->next;
    delete node->facet->_Decref();
    free(node);
  }
}

}  // namespace

void __cdecl std::_Facet_Register(std::_Facet_base* facet) {
  if (!gFreedAtExit) {
    gFreedAtExit = atexit(&FreeFacets) == 0;
  }
  // Without memory for the node the facet is kept for the module's lifetime rather than freed.
  if (auto* const node = static_cast<FacetNode*>(malloc(sizeof(FacetNode)))) {
    *node = FacetNode{gFacets, facet};
    gFacets = node;
  }
}
