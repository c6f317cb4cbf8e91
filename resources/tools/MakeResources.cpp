// Draws the program's pictures and writes them in the formats the program
// embeds: the about picture (baseline JFIF, 250 x 350, RGB), the application
// icon (16, 32 and 48 pixels, 24-bit colour with alpha and a mask) and the light bulb
// (16 x 26, transparent background).
//
// Usage: MakeResources <output folder>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>
#include <QtEndian>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// Degree turns degrees into radians: 30 * Degree is π/6.
constexpr double Pi = std::numbers::pi;
constexpr double Degree = Pi / 180.0;

// A place in degrees. Going by the outlines, east and north are positive.
struct LonLat
{
    double Lon;
    double Lat;
};

using Outline = std::vector<LonLat>;

// Coarse coastlines; a globe a few hundred pixels across needs no more.
const std::vector<Outline> &Continents()
{
    // clang-format off
    static const std::vector<Outline> Lands = {
        // North America
        {{-165, 68}, {-155, 71}, {-140, 70}, {-128, 70}, {-115, 68}, {-95, 72},  {-85, 70},  {-80, 63},
         {-95, 58},  {-90, 55},  {-80, 52},  {-78, 58},  {-70, 60},  {-62, 58},  {-56, 52},  {-66, 45},
         {-70, 42},  {-76, 35},  {-81, 31},  {-80, 25},  {-84, 30},  {-90, 29},  {-97, 27},  {-97, 21},
         {-92, 18},  {-87, 21},  {-88, 15},  {-83, 10},  {-78, 8},   {-80, 7},   {-86, 12},  {-92, 14},
         {-105, 20}, {-110, 24}, {-112, 30}, {-117, 32}, {-121, 35}, {-124, 40}, {-124, 46}, {-127, 50},
         {-135, 57}, {-142, 60}, {-152, 59}, {-158, 56}, {-163, 55}, {-160, 59}, {-166, 62}},
        // Greenland
        {{-73, 78}, {-60, 82}, {-35, 83}, {-20, 80}, {-20, 72}, {-30, 68}, {-42, 60}, {-50, 64}, {-55, 70},
         {-65, 76}},
        // South America
        {{-80, 9},   {-75, 11},  {-62, 11},  {-52, 5},   {-35, -5},  {-39, -15}, {-48, -26},
         {-58, -35}, {-65, -42}, {-68, -52}, {-72, -54}, {-75, -48}, {-73, -37}, {-71, -28},
         {-70, -18}, {-76, -14}, {-81, -5},  {-80, 0},   {-78, 5}},
        // Eurasia
        {{-10, 36}, {-9, 43},   {-2, 44},  {-5, 48},   {2, 51},   {8, 54},    {8, 57},    {5, 62},
         {15, 69},  {25, 71},   {40, 68},  {45, 66},   {60, 69},  {70, 73},   {80, 73},   {100, 78},
         {115, 74}, {140, 72},  {160, 70}, {179, 69},  {179, 65}, {170, 60},  {162, 57},  {156, 51},
         {157, 58}, {143, 59},  {137, 54}, {141, 48},  {131, 43}, {129, 35},  {127, 39},  {121, 40},
         {122, 32}, {121, 28},  {117, 23}, {108, 21},  {106, 18}, {109, 12},  {105, 9},   {101, 13},
         {100, 8},  {104, 1},   {98, 8},   {98, 16},   {94, 17},  {92, 22},   {87, 21},   {80, 15},
         {77, 8},   {72, 20},   {67, 25},  {58, 25},   {56, 27},  {52, 28},   {48, 30},   {50, 25},
         {56, 26},  {58, 23},   {52, 16},  {43, 12},   {39, 21},  {35, 28},   {33, 31},   {35, 36},
         {30, 36},  {27, 37},   {26, 40},  {23, 40},   {22, 37},  {20, 40},   {14, 45},   {18, 40},
         {16, 38},  {12, 42},   {8, 44},   {4, 43},    {-1, 37},  {-5, 36}},
        // Africa
        {{-17, 21}, {-10, 30}, {-6, 35},  {10, 37},   {11, 33},  {20, 31},  {32, 31},  {34, 28},
         {38, 18},  {43, 12},  {51, 12},  {45, 2},    {40, -5},  {40, -15}, {35, -24}, {32, -29},
         {27, -34}, {20, -35}, {18, -30}, {12, -17},  {13, -6},  {9, -1},   {9, 4},    {5, 6},
         {-4, 5},   {-8, 4},   {-13, 8},  {-17, 14}},
        // Australia
        {{114, -22}, {122, -18}, {130, -12}, {137, -12}, {137, -16}, {142, -11}, {146, -19}, {153, -25},
         {151, -33}, {146, -39}, {140, -38}, {135, -35}, {131, -31}, {124, -33}, {115, -34}},
        // Great Britain
        {{-5, 50}, {1, 51}, {0, 54}, {-3, 58}, {-6, 57}, {-5, 54}},
        // Madagascar
        {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}},
        // Japan
        {{130, 31}, {136, 34}, {140, 36}, {142, 40}, {141, 45}, {139, 42}, {135, 35}},
        // Borneo, Sumatra, New Guinea
        {{109, 1}, {114, 4}, {118, 6}, {119, 1}, {116, -4}, {110, -3}},
        {{95, 5}, {98, 4}, {106, -6}, {102, -4}},
        {{131, -1}, {141, -3}, {150, -10}, {141, -9}, {135, -4}},
    };
    // clang-format on
    return Lands;
}

// Even-odd test: each edge that straddles Point's latitude and crosses it east of Point flips In.
// Longitude and latitude are treated as plane coordinates. Example: in the Madagascar outline,
// point (47, -20) meets one such edge, at longitude 48.5, so it is inside.
bool Inside(const Outline &Shape, LonLat Point)
{
    bool In = false;
    for (std::size_t i = 0, j = Shape.size() - 1; i < Shape.size(); j = i++) {
        const LonLat &A = Shape[i];
        const LonLat &B = Shape[j];
        if ((A.Lat > Point.Lat) != (B.Lat > Point.Lat) &&
            Point.Lon < (B.Lon - A.Lon) * (Point.Lat - A.Lat) / (B.Lat - A.Lat) + A.Lon)
            In = !In;
    }
    return In;
}

// Channels are kept as doubles from 0 to 255, so mixing and shading stay unrounded until Channel
// clamps them.
struct Rgb
{
    double R;
    double G;
    double B;
};

// Straight interpolation: T = 0 gives A and T = 1 gives B. Every caller keeps T within [0, 1].
Rgb Mix(Rgb A, Rgb B, double T)
{
    return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T};
}

// 1 inside [Low, High], falling smoothly to 0 over Soft outside it.
double Band(double Value, double Low, double High, double Soft)
{
    // Outside is the distance to the nearer bound, and zero or less means inside. The fall-off is
    // a smoothstep. Example: Band(36, 16, 30, 7) gives T = 6/7 and a result of about 0.055.
    const double Outside = std::max(Low - Value, Value - High);
    if (Outside <= 0)
        return 1;
    const double T = std::min(1.0, Outside / Soft);
    return 1 - T * T * (3 - 2 * T);
}

// The surface colour at a place on the earth, before lighting.
Rgb SurfaceColour(LonLat Place)
{
    const Rgb Ocean{38, 98, 186};
    const Rgb DeepOcean{24, 70, 150};
    const Rgb Forest{62, 136, 58};
    const Rgb Steppe{128, 160, 70};
    const Rgb Desert{200, 172, 108};
    const Rgb Ice{236, 242, 248};

    // The poles are ice whatever the outlines say, and this is checked before the slower land
    // test.
    if (Place.Lat < -66 || Place.Lat > 84)
        return Ice;
    bool Land = false;
    for (const Outline &Shape : Continents()) {
        if (Inside(Shape, Place)) {
            Land = true;
            break;
        }
    }
    // Open sea darkens toward the poles: halfway mixed at latitude 35, fully deep from 70 onward.
    if (!Land)
        return Mix(Ocean, DeepOcean, std::min(1.0, std::abs(Place.Lat) / 70.0));
    // Any land in this box (west of -20, east of -75, north of 60) is ice.
    if (Place.Lon < -20 && Place.Lon > -75 && Place.Lat > 60)
        return Ice; // Greenland
    // Deserts fade into the green at their edges; the north turns paler.
    const double Sahara = Band(Place.Lat, 16, 30, 7) * Band(Place.Lon, -17, 58, 8);
    const double Outback = Band(Place.Lat, -30, -21, 5) * Band(Place.Lon, 118, 145, 6);
    // North of 62 degrees, land blends up to 60 % toward Steppe, easing in over the 10 degrees
    // south of that.
    const Rgb Colour = Mix(Forest, Steppe, Band(Place.Lat, 62, 90, 10) * 0.6);
    return Mix(Colour, Desert, std::max(Sahara, Outback) * 0.85);
}

// A lit globe of the given diameter on a transparent background, the north
// pole tilted to the right as on a desk globe. One sample per pixel: the
// caller draws it large and scales it down.
QImage RenderGlobe(int Diameter, bool Grid)
{
    // Pixels outside the disc are left transparent, so the caller can draw the globe over
    // anything.
    QImage Image(Diameter, Diameter, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    const double Radius = Diameter / 2.0;
    const double CentreLon = 45 * Degree;
    const double CentreLat = 25 * Degree;
    const double Tilt = 23.5 * Degree;
    const double HalfLine = 0.006; // grid lines about 1 % of the radius wide
    const double LightX = -0.45, LightY = 0.55, LightZ = 0.70;
    const double LightNorm = std::sqrt(LightX * LightX + LightY * LightY + LightZ * LightZ);

    for (int y = 0; y < Diameter; ++y) {
        auto *Line = reinterpret_cast<QRgb *>(Image.scanLine(y));
        for (int x = 0; x < Diameter; ++x) {
            const double U = (x + 0.5 - Radius) / Radius;
            // The pixel centre, mapped to [-1, 1] with V pointing up. Example with Diameter 4: x =
            // 0 gives U = -0.75.
            const double V = (Radius - y - 0.5) / Radius;
            const double Square = U * U + V * V;
            if (Square >= 1.0)
                continue;
            // Z is the front-facing depth on the unit sphere, so (U, V, Z) is also the surface
            // normal.
            const double Z = std::sqrt(1.0 - Square);

            // Undo the tilt, then the orthographic view of the centre place.
            const double Ut = U * std::cos(Tilt) - V * std::sin(Tilt);
            const double Vt = U * std::sin(Tilt) + V * std::cos(Tilt);
            // Worked case: the centre pixel (U = V = 0, Z = 1) gives Yw = sin 25° and Zw = cos
            // 25°. That is latitude 25 and longitude 45, the chosen centre place.
            const double Yw = Vt * std::cos(CentreLat) + Z * std::sin(CentreLat);
            const double Zw = -Vt * std::sin(CentreLat) + Z * std::cos(CentreLat);
            const double Lat = std::asin(std::clamp(Yw, -1.0, 1.0));
            double Lon = CentreLon + std::atan2(Ut, Zw);
            // CentreLon plus atan2 lies between -135° and 225°. One subtraction of 2π brings it
            // into (-180°, 180°], where the outlines are given.
            if (Lon > Pi)
                Lon -= 2 * Pi;
            Rgb Colour = SurfaceColour({Lon / Degree, Lat / Degree});

            if (Grid) {
                const double Step = 30 * Degree;
                // remainder measures the distance to the nearest multiple of 30°. The meridian
                // distance is scaled by cos(Lat) so the lines keep their width toward the poles.
                // The 80° limit drops the parallel that would fall at the poles themselves.
                const double LatOff = std::abs(std::remainder(Lat, Step));
                const double LonOff = std::abs(std::remainder(Lon, Step)) * std::cos(Lat);
                if ((LatOff < HalfLine && std::abs(Lat) < 80 * Degree) || LonOff < HalfLine)
                    Colour = Mix(Colour, Rgb{255, 255, 255}, 0.35);
            }

            // Lambert term against the normalised light, clamped to zero on the far side.
            const double Diffuse = std::max(0.0, (U * LightX + V * LightY + Z * LightZ) / LightNorm);
            // Reflection of the light about the normal, seen from the front.
            const double Reflect = 2 * Diffuse * Z - LightZ / LightNorm;
            // With the eye on the z axis, Reflect is the z component of the light reflected about
            // the normal. The power 24 keeps the highlight small.
            const double Specular = std::pow(std::max(0.0, Reflect), 24) * 0.45;
            // Shade runs from 0.30 to 1.10, so the lit side gets brighter than the base colour.
            // Example: ocean red 38 at full light becomes 41.
            const double Shade = 0.30 + 0.80 * Diffuse;
            auto Channel = [&](double C) {
                return static_cast<int>(std::clamp(C * Shade + 255 * Specular, 0.0, 255.0));
            };
            // Every disc pixel is opaque. The soft edge comes only from the caller scaling the
            // image down.
            Line[x] = qRgb(Channel(Colour.R), Channel(Colour.G), Channel(Colour.B));
        }
    }
    return Image;
}

// Integer division of the size. Every caller passes a size that is a multiple of Factor, and
// smooth scaling averages the samples.
QImage ScaledDown(const QImage &Image, int Factor)
{
    return Image.scaled(Image.width() / Factor, Image.height() / Factor, Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

// Light to dark along From to To, given in the painter's current units.
QBrush Brass(QPointF From, QPointF To)
{
    QLinearGradient Gradient(From, To);
    Gradient.setColorAt(0.0, QColor(236, 204, 120));
    Gradient.setColorAt(0.45, QColor(196, 150, 58));
    Gradient.setColorAt(1.0, QColor(120, 84, 24));
    return Gradient;
}

// The about picture: a globe on a stand against white, 250 x 350.
QImage DrawSymbol()
{
    constexpr int Scale = 4;
    // Drawn at four times the size (1000 x 1400), then scaled down, so edges are antialiased in
    // the final 250 x 350.
    QImage Canvas(250 * Scale, 350 * Scale, QImage::Format_ARGB32_Premultiplied);
    Canvas.fill(Qt::white);
    QPainter Painter(&Canvas);
    Painter.setRenderHint(QPainter::Antialiasing);
    // After this scale, every coordinate below is in units of the final picture.
    Painter.scale(Scale, Scale);
    Painter.setPen(Qt::NoPen);

    const QPointF Centre(125, 138);
    const double GlobeRadius = 92;
    const double RingInner = 98;
    const double RingOuter = 105;

    // Shadow on the table.
    QRadialGradient Shadow(QPointF(125, 334), 80);
    Shadow.setColorAt(0.0, QColor(0, 0, 0, 60));
    Shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    // Squashing around (125, 334) flattens the circle of radius 80 into an ellipse 80 by 12.8.
    // restore() undoes this for the later drawings.
    Painter.save();
    Painter.translate(125, 334);
    Painter.scale(1.0, 0.16);
    Painter.translate(-125, -334);
    Painter.setBrush(Shadow);
    Painter.drawEllipse(QPointF(125, 334), 80, 80);
    Painter.restore();

    // Wooden base: a low round plinth.
    QLinearGradient Wood(QPointF(60, 0), QPointF(190, 0));
    Wood.setColorAt(0.0, QColor(92, 52, 26));
    Wood.setColorAt(0.35, QColor(150, 94, 50));
    Wood.setColorAt(1.0, QColor(70, 38, 18));
    Painter.setBrush(Wood);
    QPainterPath Plinth;
    Plinth.moveTo(63, 318);
    Plinth.lineTo(63, 328);
    // The arc from 180° through 270° is the lower half of the ellipse: the front face of the
    // plinth. The top ellipse drawn next covers its upper part.
    Plinth.arcTo(QRectF(63, 316, 124, 24), 180, 180);
    Plinth.lineTo(187, 318);
    Plinth.closeSubpath();
    Painter.drawPath(Plinth);
    QLinearGradient Top(QPointF(0, 306), QPointF(0, 330));
    Top.setColorAt(0.0, QColor(178, 118, 66));
    Top.setColorAt(1.0, QColor(120, 72, 36));
    Painter.setBrush(Top);
    Painter.drawEllipse(QRectF(63, 306, 124, 24));

    // Stem from the plinth to the ring, with a collar and a knob.
    Painter.setBrush(Brass(QPointF(116, 0), QPointF(134, 0)));
    QPainterPath Stem;
    Stem.moveTo(119, 316);
    // The stem ends at 138 + 105 - 2 = 241, two units inside the ring, so no gap shows between
    // them.
    Stem.cubicTo(121, 290, 122, 270, 122.5, Centre.y() + RingOuter - 2);
    Stem.lineTo(127.5, Centre.y() + RingOuter - 2);
    Stem.cubicTo(128, 270, 129, 290, 131, 316);
    Stem.closeSubpath();
    Painter.drawPath(Stem);
    Painter.drawEllipse(QRectF(111, 308, 28, 10));
    Painter.drawEllipse(QPointF(125, 276), 7, 7);

    // The globe.
    constexpr int GlobeScale = 2; // the globe is sampled twice as finely again
    // Worked sizes: 2 * 92 * 4 * 2 = 1472 pixels rendered, 736 after scaling. The 184-unit target
    // is 736 pixels at Scale 4, so the globe is drawn one to one.
    const int Diameter = static_cast<int>(2 * GlobeRadius * Scale * GlobeScale);
    const QImage Globe = ScaledDown(RenderGlobe(Diameter, true), GlobeScale);
    Painter.drawImage(
        QRectF(Centre.x() - GlobeRadius, Centre.y() - GlobeRadius, 2 * GlobeRadius, 2 * GlobeRadius), Globe);

    // The meridian ring around it, held by the stem, and the axis pins.
    QPainterPath Ring;
    // A painter path fills even-odd by default, so the two circles make a ring with the globe
    // showing through.
    Ring.addEllipse(Centre, RingOuter, RingOuter);
    Ring.addEllipse(Centre, RingInner, RingInner);
    Painter.setBrush(Brass(Centre - QPointF(RingOuter, RingOuter), Centre + QPointF(RingOuter, RingOuter)));
    Painter.drawPath(Ring);
    Painter.setPen(QPen(QColor(110, 76, 20), 0.6));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawEllipse(Centre, RingOuter, RingOuter);
    Painter.drawEllipse(Centre, RingInner, RingInner);
    Painter.setPen(Qt::NoPen);
    const double Tilt = 23.5 * Degree;
    // The axis points up and leans right by the globe's own tilt, with y pointing down. The upper
    // pin lands near (165.5, 44.9) on the middle of the ring, at radius 101.5.
    const QPointF Axis(std::sin(Tilt), -std::cos(Tilt));
    const double PinRadius = (RingInner + RingOuter) / 2;
    Painter.setBrush(QColor(110, 76, 20));
    Painter.drawEllipse(Centre + Axis * PinRadius, 4.5, 4.5);
    Painter.drawEllipse(Centre - Axis * PinRadius, 4.5, 4.5);
    Painter.setBrush(QColor(238, 214, 140));
    Painter.drawEllipse(Centre + Axis * PinRadius - QPointF(1, 1), 1.6, 1.6);
    Painter.drawEllipse(Centre - Axis * PinRadius - QPointF(1, 1), 1.6, 1.6);
    Painter.end();

    // Dropping alpha loses nothing, because the canvas was filled with opaque white.
    return ScaledDown(Canvas, Scale).convertToFormat(QImage::Format_RGB888);
}

// One image of the icon: a small globe.
QImage DrawIcon(int Size)
{
    constexpr int Scale = 8;
    // Rendered at eight times the size (16 becomes 128 pixels) and averaged down. No grid at these
    // small sizes.
    const QImage Globe = RenderGlobe(Size * Scale, false);
    return ScaledDown(Globe, Scale).convertToFormat(QImage::Format_ARGB32);
}

// The light bulb: 16 x 26, a yellow bulb with a grey screw base.
QImage DrawBulb()
{
    constexpr int Scale = 8;
    // 128 x 208 pixels: eight times the final 16 x 26.
    QImage Canvas(16 * Scale, 26 * Scale, QImage::Format_ARGB32_Premultiplied);
    Canvas.fill(Qt::transparent);
    QPainter Painter(&Canvas);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.scale(Scale, Scale);

    QPainterPath Glass;
    Glass.moveTo(4.6, 17);
    Glass.cubicTo(4.6, 14, 1, 12.5, 1, 8);
    // A negative sweep from 180° passes over the top, giving the upper half of a circle of
    // diameter 14 centred at (8, 8).
    Glass.arcTo(QRectF(1, 1, 14, 14), 180, -180);
    Glass.cubicTo(15, 12.5, 11.4, 14, 11.4, 17);
    Glass.closeSubpath();
    QRadialGradient Light(QPointF(6.5, 6.5), 9);
    Light.setColorAt(0.0, QColor(255, 252, 190));
    Light.setColorAt(0.5, QColor(255, 230, 60));
    Light.setColorAt(1.0, QColor(232, 180, 0));
    Painter.setBrush(Light);
    Painter.setPen(QPen(QColor(150, 104, 0), 0.8));
    Painter.drawPath(Glass);

    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(QColor(214, 110, 0), 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath Filament;
    Filament.moveTo(6.6, 16.5);
    Filament.lineTo(6.6, 11);
    Filament.lineTo(5.8, 9.4);
    Filament.lineTo(7.2, 8.6);
    Filament.lineTo(8.0, 9.6);
    Filament.lineTo(8.8, 8.6);
    Filament.lineTo(10.2, 9.4);
    Filament.lineTo(9.4, 11);
    Filament.lineTo(9.4, 16.5);
    Painter.drawPath(Filament);

    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(255, 255, 255, 210));
    Painter.drawEllipse(QPointF(4.8, 5.4), 1.5, 2.1);

    QLinearGradient Metal(QPointF(4.5, 0), QPointF(11.5, 0));
    Metal.setColorAt(0.0, QColor(120, 120, 120));
    Metal.setColorAt(0.4, QColor(215, 215, 215));
    Metal.setColorAt(1.0, QColor(100, 100, 100));
    Painter.setBrush(Metal);
    Painter.setPen(QPen(QColor(80, 80, 80), 0.6));
    // The base spans 4.6 to 11.4, the same width as the glass's neck at y = 17. The two slanted
    // lines after it are the screw threads.
    Painter.drawRoundedRect(QRectF(4.6, 17, 6.8, 6), 0.8, 0.8);
    Painter.setPen(QPen(QColor(90, 90, 90), 0.7));
    Painter.drawLine(QPointF(4.8, 19), QPointF(11.2, 19.6));
    Painter.drawLine(QPointF(4.8, 21), QPointF(11.2, 21.6));
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(60, 60, 60));
    Painter.drawRoundedRect(QRectF(6.3, 23, 3.4, 2.8), 1.2, 1.2);
    Painter.end();

    return ScaledDown(Canvas, Scale).convertToFormat(QImage::Format_ARGB32);
}

// Writes a baseline JFIF file (libjpeg's defaults: Huffman, sequential).
bool WriteJpeg(const QImage &Image, const QString &Path)
{
    // RGB888 rows are packed R, G, B bytes, which matches input_components 3 and JCS_RGB. libjpeg
    // reads only width * 3 bytes of each row.
    const QImage Rgb = Image.convertToFormat(QImage::Format_RGB888);
    FILE *File = std::fopen(QFile::encodeName(Path).constData(), "wb");
    if (!File)
        return false;
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    jpeg_stdio_dest(&Info, File);
    Info.image_width = static_cast<JDIMENSION>(Rgb.width());
    Info.image_height = static_cast<JDIMENSION>(Rgb.height());
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&Info);
    // The TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&Info, 92, TRUE);
    Info.density_unit = 1; // dots per inch
    Info.X_density = 96;
    Info.Y_density = 96;
    jpeg_start_compress(&Info, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop hands over one row at a time.
    while (Info.next_scanline < Info.image_height) {
        JSAMPROW Row = const_cast<JSAMPROW>(Rgb.constScanLine(static_cast<int>(Info.next_scanline)));
        jpeg_write_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    // The result depends only on fclose. The libjpeg calls have no return check here.
    return std::fclose(File) == 0;
}

void Append16(QByteArray &Out, quint16 Value)
{
    char Bytes[2];
    // Icon and bitmap headers are little-endian.
    qToLittleEndian(Value, Bytes);
    Out.append(Bytes, 2);
}

void Append32(QByteArray &Out, quint32 Value)
{
    char Bytes[4];
    qToLittleEndian(Value, Bytes);
    Out.append(Bytes, 4);
}

// One icon image as a device-independent bitmap: 32-bit rows (24-bit colour
// and its alpha), then the 1-bit mask (set where the picture is clear) for
// readers that ignore alpha, both bottom-up.
QByteArray IconBitmap(const QImage &Image)
{
    const int Width = Image.width();
    const int Height = Image.height();
    // Mask rows are one bit per pixel, rounded up to whole bytes and then to a multiple of four
    // bytes. Width 16 gives 4 and width 48 gives 8.
    const int MaskStride = ((Width + 7) / 8 + 3) / 4 * 4;
    QByteArray Out;
    // A 40-byte bitmap header: size, width, doubled height, planes, bits per pixel, no
    // compression, data size, then zero resolutions and colour counts.
    Append32(Out, 40);
    Append32(Out, static_cast<quint32>(Width));
    Append32(Out, static_cast<quint32>(Height * 2)); // colour and mask
    Append16(Out, 1);
    Append16(Out, 32);
    Append32(Out, 0);
    // Example for 16 pixels: (64 + 4) * 16 = 1088 data bytes, 1128 with the header.
    Append32(Out, static_cast<quint32>((Width * 4 + MaskStride) * Height));
    Append32(Out, 0);
    Append32(Out, 0);
    Append32(Out, 0);
    Append32(Out, 0);
    // Colour rows go bottom-up in blue, green, red, alpha order. Width * 4 is always a multiple of
    // four, so no row padding is needed.
    for (int y = Height - 1; y >= 0; --y) {
        for (int x = 0; x < Width; ++x) {
            const QRgb Pixel = Image.pixel(x, y);
            Out.append(static_cast<char>(qBlue(Pixel)));
            Out.append(static_cast<char>(qGreen(Pixel)));
            Out.append(static_cast<char>(qRed(Pixel)));
            Out.append(static_cast<char>(qAlpha(Pixel)));
        }
    }
    for (int y = Height - 1; y >= 0; --y) {
        QByteArray Row(MaskStride, '\0');
        for (int x = 0; x < Width; ++x) {
            // Bits are filled from the highest bit down. Example: x = 9 sets 0x40 in byte 1.
            if (qAlpha(Image.pixel(x, y)) == 0)
                Row[x / 8] = static_cast<char>(Row[x / 8] | (0x80 >> (x % 8)));
        }
        Out += Row;
    }
    return Out;
}

bool WriteIcon(const std::vector<QImage> &Images, const QString &Path)
{
    QByteArray Out;
    // Icon header: reserved 0, type 1, image count. Then one 16-byte directory entry per image.
    Append16(Out, 0);
    Append16(Out, 1); // icon
    Append16(Out, static_cast<quint16>(Images.size()));
    std::vector<QByteArray> Bitmaps;
    for (const QImage &Image : Images)
        Bitmaps.push_back(IconBitmap(Image));
    // Image data starts after the header and the directory: 6 + 16 * 3 = 54 for three images.
    quint32 Offset = 6 + 16 * static_cast<quint32>(Images.size());
    for (std::size_t i = 0; i < Images.size(); ++i) {
        // Width and height take one byte each, so sizes must stay below 256. The sizes used are
        // 16, 32 and 48.
        Out.append(static_cast<char>(Images[i].width()));
        Out.append(static_cast<char>(Images[i].height()));
        Out.append('\0'); // no palette
        Out.append('\0');
        Append16(Out, 1);
        Append16(Out, 32);
        Append32(Out, static_cast<quint32>(Bitmaps[i].size()));
        Append32(Out, Offset);
        // Each offset follows the previous bitmap. The 16-pixel bitmap at 54 is 1128 bytes, so the
        // next one starts at 1182.
        Offset += static_cast<quint32>(Bitmaps[i].size());
    }
    for (const QByteArray &Bitmap : Bitmaps)
        Out += Bitmap;
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Out) == Out.size() && File.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeResources <output folder>\n");
        // Status 2 is for wrong usage and status 1 is for failed writes.
        return 2;
    }
    // The folder is not created here. It must already exist.
    const QDir Folder(QFile::decodeName(argv[1]));
    bool Ok = WriteJpeg(DrawSymbol(), Folder.filePath(QStringLiteral("symbol.jpg")));
    // Ok comes last in each conjunction, so every file is attempted even after an earlier one
    // fails.
    Ok = WriteIcon({DrawIcon(16), DrawIcon(32), DrawIcon(48)}, Folder.filePath(QStringLiteral("icon.ico"))) &&
         Ok;
    // The image writer stores the bulb as PNG with its alpha.
    Ok = DrawBulb().save(Folder.filePath(QStringLiteral("bulb.png")), "PNG") && Ok;
    if (!Ok) {
        std::fprintf(stderr, "MakeResources: could not write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
