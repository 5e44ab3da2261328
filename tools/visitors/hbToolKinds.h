#pragma once
// Forward declarations of every tool class of the tool model, in the order in which the tool
// visitor lists them. The visitors name all kinds; each kind is declared in its own header.
namespace cadcam {

class hbTool;
class hbRevolvedTool;
class hbExtrudedTool;
class hbSawingTool;

class hbContourTurningTool;
class hbSpeedShapeTool;
class hbOpticDiamondTool;
class hbGenericTool;
class hbDiamondTurningTool;
class hbGrooveTurningTool;
class hbHexagonalTurningTool;
class hbOctagonalTurningTool;
class hbRoundTurningTool;
class hbPentagonalTurningTool;
class hbSquareTurningTool;
class hbParallelogramTurningTool;
class hbTriangleTurningTool;
class hbChainSawTool;
class hbGenericSawingTool;
class hbWireTool;
class hbGenericExtrudedTool;
class hbGenericRevolvedTool;
class hbConvexTipMill;
class hbBarrelAdvancedMill;
class hbBarrelMill;
class hbTapRH;
class hbTapLH;
class hbTaperMill;
class hbSpotDrill;
class hbSpherMill;
class hbSlotMill;
class hbReamer;
class hbRadMill;
class hbLolMill;
class hbFaceMill;
class hbEndMill;
class hbDrill;
class hbDoveMill;
class hbCtrDrill;
class hbCSink;
class hbCntrBore;
class hbChamferMill;
class hbBullMill;
class hbBoreBar;

} // namespace cadcam
