// The pictures of the standard products: no photographs ship with the program, so each
// kind of product is drawn as a simple schematic, chosen by the product table's picture
// number (PictIx).
#pragma once

namespace koltra {

class Canvas;

enum class ProductPictureKind {
  ConcreteSpacer,   // a concrete block with its tie wire
  SpacerWheel,      // a plastic wheel clipped on a standing bar
  SpacerChair,      // a plastic chair carrying a bottom bar
  SpacerRail,       // a long plastic rail with seats for the bars
  BarChair,         // a chair bent of a bar
  LadderChair,      // a welded ladder of wires
  LiftingLoop,      // a wire loop cast into an element
  LiftingBow,       // a bow of plain bar cast into an element
  EndCap,           // a cap on a projecting bar end
  TieWire,          // a coil of tie wire
  CastInAnchor,     // a short bar standing on a welded plate
  SpliceBox,        // a steel box of bars to be bent out
  AnchorHead,       // a head pressed on a bar end
  NutAnchor,        // a nut and washer on a threaded bar end
  WeldedEndPlate,   // a plate welded to a bar end
  Coupler,          // a sleeve joining two threaded bars
  PositionCoupler,  // a sleeve with a lock nut
  WeldCoupler,      // a sleeve welded to a steel plate
  Generic,          // any other product
};

// The kind the picture number stands for; numbers without a picture of their own (the
// 20 of a product without PictIx among them) give Generic.
ProductPictureKind ProductPictureKindOf(int pictIx);

// Draws the kind into the box `width` × `height` units from the canvas's (0, 0)
// downwards; nothing when the box is too small.
void DrawProductPicture(Canvas& canvas, int width, int height, ProductPictureKind kind);

}  // namespace koltra
