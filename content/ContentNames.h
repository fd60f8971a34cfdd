// Every name the content generator produces, in one place. The catalogue (assets/XML),
// the scene builder and the tests refer to content only through these lists, so a
// name that is not here does not exist in build/<preset>/assets.
//
// Resource names have no extension; files are "<assets>/<name>.png", ".glb" or ".wav".
#pragma once

#include <array>
#include <string_view>

namespace content {

using Name = std::string_view;

// ---- Files ---------------------------------------------------------------------------
constexpr Name kHeadFile = "Models/Head.glb";   // FaceMakeupReady tree, hair, piercings
constexpr Name kToolsFile = "Models/Tools.glb"; // ToolRig / ToolHolder tree
constexpr Name kStampFile = ".assetgen-stamp";  // written last; the build depends on it

// ---- Scene nodes of Models/Head.glb ------------------------------------------------------
constexpr Name kRoot = "FaceMakeupReady";
constexpr Name kPlayer = "PLAYER";
constexpr Name kFaceMesh = "PLAYER_Girl_Face_Mesh";
constexpr Name kPiercingZones = "PLAYER_Girl_Face_Mesh_Piercing_Zones";
constexpr Name kEyeLeft = "EyeAltL";  // +x eye (the isLeftSide side)
constexpr Name kEyeRight = "EyeAltR"; // -x eye
constexpr Name kEyelashes = "Eyelashes";
constexpr Name kBody = "PLAYER_Girl_Body_Mesh_High_Heels_UVs";
constexpr Name kHaircuts = "Haircuts";
constexpr Name kPiercingManager = "PiercingManager"; // child of the piercing-zones node
constexpr Name kPiercingLibrary = "Piercings";       // child of the piercing-zones node
constexpr Name kPiercingObject = "PiercingObject";   // first child of every anchor
constexpr std::array<Name, 16> kPiercingAnchors = {
    "Anchor00", "Anchor01", "Anchor02", "Anchor03", "Anchor04", "Anchor05", "Anchor06", "Anchor07",
    "Anchor08", "Anchor09", "Anchor10", "Anchor11", "Anchor12", "Anchor13", "Anchor14", "Anchor15"};
// Anchor vertex of every piercing position (index = PiercingPozition value).
constexpr std::array<int, 16> kPiercingAnchorVertex = {15, 12, 58, 56, 3,  46, 4,  8,
                                                       49, 53, 35, 41, 72, 28, 24, 69};

// Where the head stands in the world (root translation, metres) and the mesh scale. The
// painting camera stops are not symmetric about x = 0 (right cheek at x -0.0065, left at
// 0.02); 7 mm to the left balances them, so every area fits the view at the closest zoom.
// The lips stop looks from lowest (y 1.79): at 1.87 the brows and the fringe sat under the
// top bar there; 1.5 cm lower keeps them in view and every painted part clear of the desk.
constexpr float kHeadRootPosition[3] = {0.007f, 1.855f, -9.2f};
constexpr float kMeshScale = 0.01f; // mesh data in centimetres
// Recommended perspective camera: vertical field of view, near and far planes (metres).
constexpr float kCameraFovDeg = 37.0f;
constexpr float kCameraNear = 0.02f;
constexpr float kCameraFar = 50.0f;

// ---- Scene nodes of Models/Tools.glb -----------------------------------------------------
constexpr Name kToolRig = "ToolRig";       // follows the tool marker; scale 0.001
constexpr Name kToolHolder = "ToolHolder"; // ToolsManager lives here (rest positions in mm)
constexpr std::array<Name, 5> kTools = {"Lipstick", "Powder", "Eyeshadow", "Eyeliner", "Corrector"};
// The way every tool's body leans from its tip (model space, x right, y up, +z away from
// the camera): towards the camera, down and to the left of the screen. The painter puts
// the tip beside the painted point on this side, so the body leans away from the paint.
struct Lean {
    float x, y, z;
};
constexpr Lean kToolLean = {-0.42f, -0.55f, -0.72f};

// ---- Materials (glTF material names; the scene binds shaders and textures by them) ----
constexpr Name kMatFace = "Face";
constexpr Name kMatPiercingZones = "PiercingZones"; // helper mesh, not drawn
constexpr Name kMatEye = "Eye";
constexpr Name kMatEyelashes = "Eyelashes";
constexpr Name kMatBody = "Body";
constexpr Name kMatBodyTop = "BodyTop";
constexpr Name kMatChoker = "BodyChoker";
constexpr Name kMatHair = "Hair";       // first material of every hair model
constexpr Name kMatHairTie = "HairTie"; // scrunchies and ties (not tinted)
constexpr Name kMatPiercingMetal = "PiercingMetal";
constexpr Name kMatPiercingGem = "PiercingGem";
constexpr std::array<Name, 10> kToolMaterials = {
    "LipstickTint",    "LipstickCase", "PowderTint",   "PowderHandle", "EyeshadowTint",
    "EyeshadowHandle", "EyelinerTint", "EyelinerBody", "CorrectorTip", "CorrectorBody"};
// Third material of each tool: the metal trim (sleeve, ferrule, cap), never tinted.
constexpr std::array<Name, 5> kToolTrims = {"LipstickTrim", "PowderFerrule", "EyeshadowFerrule",
                                            "EyelinerCap", "CorrectorBand"};

// ---- Blend shapes --------------------------------------------------------------------------
// Slot counts per mesh; slots no row below names hold an empty target named "UnusedN".
constexpr int kHeadShapeSlots = 38;
constexpr int kPiercingShapeSlots = 38;
constexpr int kEyelashShapeSlots = 16;
constexpr int kEyeShapeSlots = 2; // 0 "EyeDialation" (pupil), 1 "EyeSize" (iris)

struct ShapeSlot {
    Name name;
    int head;     // index on the face mesh, -1 none
    int piercing; // index on the piercing-zones mesh, -1 none
    int lash;     // index on the eyelash mesh, -1 none
};
// The 20 head parameters at the game's indices, then expressions for head animation clips.
constexpr size_t kFaceSliderShapes = 20; // the first entries: the face-shape sliders
constexpr std::array<ShapeSlot, 26> kShapes = {{
    {"ForheadSize", 21, 20, -1},
    {"HeadWidth", 37, 36, -1},
    {"CheeksRoundness", 5, 5, -1},
    {"Brows", 15, 15, 12},
    {"EyesSize", 26, 25, 11},
    {"AsianEyes", 17, 17, 4},
    {"NoseNarrow", 2, 2, 1},
    {"NoseHump", 22, 22, -1},
    {"NoseShape", 32, 31, -1},
    {"NoseWide", 20, 19, 2},
    {"NostrillsSize", 36, 35, -1},
    {"NistrillTilt", 3, 3, -1},
    {"MouthSmall", 7, 7, -1},
    {"MouthSize", 16, 16, -1},
    {"MouthFullnessUpperLip", 8, 8, -1},
    {"MouthFullnessLowerLip", 10, 10, -1},
    {"ChinShape", 0, 1, -1},
    {"ChinHeight", 29, 28, -1},
    {"ChinPortruded", 27, 26, -1},
    {"JawWidth", 34, 32, -1},
    {"Smile", 4, 4, -1},
    {"BrowRaise", 9, 9, -1},
    {"Blink", 11, 11, 13},
    {"WinkL", 12, 12, 14},
    {"WinkR", 13, 13, 15},
    {"Kiss", 14, 14, -1},
}};

// ---- Make-up areas in canvas texels (512 x 512, rows from the bottom) ---------------------
// The "left" rectangle; the right one is its mirror (column c -> 511 - c). Every triangle
// with a marked vertex lies inside its rectangle.
struct CanvasRect {
    float x0, y0, x1, y1; // [x0, x1) x [y0, y1)
};
constexpr CanvasRect kLipsMarks = {176, 100, 256, 204};   // green
constexpr CanvasRect kCheekMarks = {160, 160, 256, 220};  // red
constexpr CanvasRect kLinerMarks = {170, 231, 256, 270};  // red
constexpr CanvasRect kShadowMarks = {160, 210, 256, 290}; // green

// ---- Textures (resource names) ----------------------------------------------------------
constexpr std::array<Name, 3> kFaceTextures = {"FaceEuropeTexture", "FaceAfricanTexture",
                                               "FaceAsianTexture"}; // under "Textures/"
constexpr Name kCanvasBlank = "Textures/MakeupBlank";               // 512 x 512, all (0, 0, 0, 0)
constexpr Name kBrush = "Textures/Brush";                           // 255 x 255 soft round
constexpr Name kStampAtlas = "Textures/Stamps";                     // 1024 x 1024, 8 x 8 cells
constexpr Name kEyeTexture = "Textures/EyeTexture";                 // rgb eye, a = iris tint mask
constexpr Name kHairTexture = "Textures/HairStrands"; // grey strands, tinted by "_Color"
// Where each make-up part shows on the face (face texture space, 1024 x 1024, soft):
// r lips, g eyeshadow, b blush, a eyeliner. The face material's "_MakeupMasks" slot.
constexpr Name kMakeupMasks = "Textures/MakeupMasks";
// Brows: one atlas of 8 bands for the face material's "_Brows" slot. Texture scale
// (1, 1/8); BrowItem.positionY = band / 8 selects the band (band 0 is the bottom one).
constexpr Name kBrowAtlas = "Textures/Brows";
constexpr int kBrowBands = 8;
constexpr std::array<Name, 8> kBrows = {"Brow01", "Brow02", "Brow03", "Brow04",
                                        "Brow05", "Brow06", "Brow07", "Brow08"};
// Lashes: "Textures/Eyelashes/" + name (EyelasheItem.texName).
constexpr std::array<Name, 4> kLashes = {"Lashes01", "Lashes02", "Lashes03", "Lashes04"};
// Face patterns: one atlas, 4 x 4 cells (PaternItem.materialTextura = kPatternAtlas,
// texOffsetX / texOffsetY = cell column / row from the bottom left).
constexpr Name kPatternAtlas = "FacePattern"; // "Textures/FacePattern", 512 x 512
constexpr int kPatternCells = 4;
// The cells the catalogue shows at half size (PaternItem.size 0, from the half-size atlas)
// form a checkerboard; the others are large.
constexpr bool PatternCellIsSmall(int cx, int cy) {
    return (cx + cy) % 2 == 1;
}
// Backgrounds "Textures/Bg_1" ... "Textures/Bg_<kBackgrounds>".
constexpr int kBackgrounds = 6;
// Hair models: children of "Haircuts" and HairItem.meshName.
constexpr std::array<Name, 10> kHair = {"Hair01", "Hair02", "Hair03", "Hair04", "Hair05",
                                        "Hair06", "Hair07", "Hair08", "Hair09", "Hair10"};
// Piercing models: children of "Piercings" and PiercingItem.meshName.
constexpr std::array<Name, 5> kStuds = {"Stud01", "Stud02", "Stud03", "Stud04", "Stud05"};
constexpr std::array<Name, 5> kRings = {"Ring01", "Ring02", "Ring03", "Ring04", "Ring05"};
// Models with a second material (the gem / bead) that isSecond_RGB may colour.
constexpr std::array<Name, 6> kPiercingsWithGem = {"Stud01", "Stud02", "Stud03",
                                                   "Stud05", "Ring03", "Ring05"};
// Thumbnail folders.
constexpr Name kThumbFolder = "Textures/HeadCustomize";      // hair, brow, lash, piercing, "null"
constexpr Name kPatternThumbFolder = "Textures/PatrenThumb"; // kPatternAtlas + "Thumb_X_Y"
constexpr Name kNullThumb = "null";
// The face types' portraits, in kThumbFolder: this prefix and the face texture's name.
constexpr Name kPortraitPrefix = "Portrait";

// Interface sprites under "Textures/UI/". Icons and markers are 128 x 128 white glyphs
// (tinted or set on a coloured round button); buttons, panels, frames and sliders are
// 256 x 256. The make-up desk's sprites follow the first 22.
constexpr std::array<Name, 60> kUiSprites = {
    "ButtonRound", "ButtonPill", "Panel", "PanelTop", "Frame", "Slider", "SliderHandle", "IconLips",
    "IconEyeshadow", "IconCheeks", "IconLiner", "IconMirror", "IconSide", "IconCopy", "IconClear",
    "IconSave", "IconShare", "IconBack", "IconSoundOn", "IconSoundOff", "EditColorClear", "Glitter",
    // the desk: modes, history and view
    "IconIdle", "IconUndo", "IconRedo", "IconZoomOut", "IconReset", "IconBackground",
    // brush presets, smallest first
    "IconBrushSmall", "IconBrushMedium", "IconBrushLarge", "IconSpray", "IconStampFull",
    "IconStampHalf", "IconStampQuarter",
    // head categories of the idle desk
    "IconHair", "IconBrows", "IconEyes", "IconLashes", "IconPattern", "IconPiercing",
    "IconFaceType", "IconFaceShape", "IconColor",
    // where a piercing goes: a ring through a brow, a stud in the lip, a ring in the nose
    "IconPiercingBrow", "IconPiercingLips", "IconPiercingNose",
    // the head's two shaders as a player sees them
    "IconGlossy", "IconSoft",
    // the screens: forward, the face without make-up, the options
    "IconNext", "IconCompare", "IconOptions",
    // colour tags and states
    "TagFrame",      // white ring the tag sits in
    "TagFill",       // white disc, tinted with the tag's colour
    "ClearMarker",   // white disc with a red diagonal: no colour
    "GlitterMarker", // white and gold sparkles
    "SelectedMarker", "ToggleOn",
    // sliced (256 x 256), borders in kUiSlices
    "ButtonSquare", // rounded square button: border 64 px on every side
    "PanelBottom"}; // bottom desk panel, rounded top corners: border 64 left, right, top; 0 bottom

// Nine-slice borders in sprite pixels (left, bottom, right, top; bottom = row 0), for
// eng::Image::border. Between the borders every row and every column is uniform.
struct UiSlice {
    Name name;
    int left, bottom, right, top;
};
constexpr std::array<UiSlice, 5> kUiSlices = {{{"Panel", 56, 56, 56, 56},
                                               {"PanelTop", 56, 56, 56, 56},
                                               {"Frame", 56, 56, 56, 56},
                                               {"ButtonSquare", 64, 64, 64, 64},
                                               {"PanelBottom", 64, 0, 64, 64}}};
// Flags under "Textures/Flags/", with the language code each belongs to, in the order the
// options show them (a language shows only when its documents are there).
struct Flag {
    Name name, code;
};
constexpr std::array<Flag, 15> kFlags = {{{"English", "_eng"},
                                          {"Serbian", "_srb"},
                                          {"Russian", "_ru"},
                                          {"Chinese", "_zh"},
                                          {"Japanese", "_jp"},
                                          {"Greek", "_el"},
                                          {"Arabic", "_ar"},
                                          {"Polish", "_pl"},
                                          {"Turkish", "_tr"},
                                          {"Korean", "_ko"},
                                          {"German", "_de"},
                                          {"French", "_fr"},
                                          {"Spanish", "_es"},
                                          {"Italian", "_it"},
                                          {"Portuguese", "_pt"}}};
// Sounds under "Sounds/" (16-bit mono WAV, 44.1 kHz).
constexpr std::array<Name, 6> kSounds = {"Click", "Shutter", "Buy", "Popout", "Paint", "Spray"};

} // namespace content
