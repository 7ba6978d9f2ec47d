#include "Platform/Graphics/Resample.h"

#include "Platform/Runtime/Parallel.h"

#include <numbers>
#include <span>

// Highway compiles this file once for each instruction set.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "Platform/Graphics/Resample.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace Lumora::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Between the passes a pixel is four floats: blue, green and red times the weight, then the weight. The weight is the
// alpha plus a trace, so that wholly transparent areas keep their colour.
constexpr float AlphaTrace = 1.0f / 1024;

template <typename D>
HWY_INLINE void MixColumns(D d, const TColor32* pixels, std::ptrdiff_t stride, std::span<const float> weights,
                           float* sums)
{
    const hn::RebindToUnsigned<D> du;
    const hn::RebindToSigned<D> di;
    const auto channel = [&](auto v)
                             HWY_ATTR { return hn::ConvertTo(d, hn::BitCast(di, hn::And(v, hn::Set(du, 0xFF)))); };
    auto blue = hn::Zero(d), green = blue, red = blue, total = blue;
    for (const float tap : weights) {
        const auto v = hn::LoadU(du, pixels);
        const auto weight = hn::Mul(hn::Add(channel(hn::ShiftRight<24>(v)), hn::Set(d, AlphaTrace)), hn::Set(d, tap));
        blue = hn::Add(blue, hn::Mul(channel(v), weight));
        green = hn::Add(green, hn::Mul(channel(hn::ShiftRight<8>(v)), weight));
        red = hn::Add(red, hn::Mul(channel(hn::ShiftRight<16>(v)), weight));
        total = hn::Add(total, weight);
        pixels += stride;
    }
    hn::StoreInterleaved4(blue, green, red, total, d, sums);
}

void MixRows(const TColor32* pixels, std::ptrdiff_t stride, std::span<const float> weights, float* sums,
             std::size_t width)
{
    const hn::ScalableTag<float> wide;
    std::size_t x = 0;
    for (; x + hn::Lanes(wide) <= width; x += hn::Lanes(wide))
        MixColumns(wide, pixels + x, stride, weights, sums + 4 * x);
    for (; x < width; ++x)
        MixColumns(hn::CappedTag<float, 1>(), pixels + x, stride, weights, sums + 4 * x);
}

void MixAcross(const float* row, std::span<const int> starts, const float* weights, std::size_t taps, float* sums)
{
    const hn::CappedTag<float, 4> d;
    for (const int start : starts) {
        for (std::size_t channel = 0; channel < 4; channel += hn::Lanes(d)) {
            const float* pixel = row + 4 * std::size_t(start) + channel;
            auto sum = hn::Zero(d);
            for (std::size_t tap = 0; tap < taps; ++tap)
                sum = hn::Add(sum, hn::Mul(hn::LoadU(d, pixel + 4 * tap), hn::Set(d, weights[tap])));
            hn::StoreU(sum, d, sums + channel);
        }
        weights += taps;
        sums += 4;
    }
}

template <typename D>
HWY_INLINE void PackVector(D d, const float* sums, TColor32* pixels)
{
    const hn::RebindToUnsigned<D> du;
    const auto toByte = [&](auto v) HWY_ATTR {
        return hn::BitCast(du, hn::NearestInt(hn::Min(hn::Max(v, hn::Zero(d)), hn::Set(d, 255.0f))));
    };
    hn::Vec<D> blue, green, red, total;
    hn::LoadInterleaved4(d, sums, blue, green, red, total);
    const auto scale = hn::Div(hn::Set(d, 1.0f), hn::Max(total, hn::Set(d, AlphaTrace / 2)));
    const auto low = hn::Or(toByte(hn::Mul(blue, scale)), hn::ShiftLeft<8>(toByte(hn::Mul(green, scale))));
    const auto high = hn::Or(hn::ShiftLeft<16>(toByte(hn::Mul(red, scale))), hn::ShiftLeft<24>(toByte(total)));
    hn::StoreU(hn::Or(low, high), du, pixels);
}

void Pack(const float* sums, TColor32* pixels, std::size_t width)
{
    const hn::ScalableTag<float> wide;
    std::size_t x = 0;
    for (; x + hn::Lanes(wide) <= width; x += hn::Lanes(wide))
        PackVector(wide, sums + 4 * x, pixels + x);
    for (; x < width; ++x)
        PackVector(hn::CappedTag<float, 1>(), sums + 4 * x, pixels + x);
}

}  // namespace Lumora::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Lumora {

HWY_EXPORT(MixRows);
HWY_EXPORT(MixAcross);
HWY_EXPORT(Pack);

namespace {

double Radius(TStretchFilter filter)
{
    return filter == sfLanczos ? 3 : filter == sfSpline || filter == sfMitchell ? 2 : 1;
}

double Cubic(double x, double b, double c)
{
    if (x < 1)
        return (((12 - 9 * b - 6 * c) * x + 12 * b + 6 * c - 18) * x * x + 6 - 2 * b) / 6;
    return ((((-b - 6 * c) * x + 6 * b + 30 * c) * x - 12 * b - 48 * c) * x + 8 * b + 24 * c) / 6;
}

double Sinc(double x)
{
    return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

double Kernel(TStretchFilter filter, double distance)
{
    if (distance >= Radius(filter))
        return 0;
    switch (filter) {
    case sfSpline: return Cubic(distance, 1, 0);
    case sfLanczos: return Sinc(distance) * Sinc(distance / 3);
    case sfMitchell: return Cubic(distance, 1.0 / 3, 1.0 / 3);
    default: return 1 - distance;
    }
}

struct TSpan {
    int Begin;
    int End;

    double Length() const { return double(End) - Begin; }
};

/// Plans (weights and the row between the passes) beyond this many floats only arise for shapes far beyond any real
/// picture, such as a strip millions of pixels long.
constexpr double PlanFloats = 4 << 20;

/// Where the plan would be larger, the source is first averaged in groups of pixels so that the filter still spans
/// this many groups across each destination pixel.
constexpr double GroupsPerPixel = 8;

/// How many source pixels an axis averages into one before filtering: 1 for every ordinary size.
int GroupSize(double scale, TStretchFilter filter, int shown, int usable, int rowFloats)
{
    const int group = int(std::min(scale / GroupsPerPixel, double(usable)));
    if (filter == sfNearest || group < 2)
        return 1;
    const double taps = std::min(std::ceil(2 * Radius(filter) * scale), double(usable));
    return double(shown) * taps + double(rowFloats) * usable > PlanFloats ? group : 1;
}

/// Which source pixels make each destination pixel along one axis, and with what weights. The weights apply to
/// units of Group source pixels each; the last unit may hold fewer.
class TAxis {
public:
    /// rowFloats is what the pass along this axis holds for each source pixel.
    TAxis(TSpan source, int sourceSize, TSpan dest, TSpan clip, TStretchFilter filter, int rowFloats)
    {
        const TSpan usable{std::max(source.Begin, 0), std::min(source.End, sourceSize)};
        if (usable.End <= usable.Begin)
            return;
        const int shown = std::max(std::min(dest.End, clip.End) - std::max(dest.Begin, clip.Begin), 0);
        Group = GroupSize(source.Length() / dest.Length(), filter, shown, usable.End - usable.Begin, rowFloats);
        Base = Group > 1 ? usable.Begin : 0;
        Limit = usable.End;
        // The source span and its usable part, in units.
        const double begin = (double(source.Begin) - Base) / Group;
        const double length = source.Length() / Group;
        const double usableBegin = (double(usable.Begin) - Base) / Group;
        const double usableEnd = (double(usable.End) - Base) / Group;
        const int lowest = Trunc(usableBegin);
        const int highest = Trunc(std::ceil(usableEnd));

        const double scale = length / dest.Length();
        const double widening = std::max(scale, 1.0);
        const double radius = Radius(filter) * widening;
        if (filter != sfNearest)
            Taps = int(std::min(std::ceil(2 * radius), double(highest) - lowest));

        for (int i = std::max(dest.Begin, clip.Begin); i < std::min(dest.End, clip.End); ++i) {
            const double center = begin + (i + 0.5 - dest.Begin) * length / dest.Length();
            if (center < usableBegin || center >= usableEnd)
                continue;
            if (Starts.empty())
                First = i;
            if (filter == sfNearest) {
                Starts.push_back(int(center));
                continue;
            }
            const int start = std::clamp(Trunc(std::floor(center - radius + 0.5)), lowest, highest - Taps);
            Starts.push_back(start);
            float sum = 0;
            for (int tap = 0; tap < Taps; ++tap)
                sum += Weights.emplace_back(Kernel(filter, std::abs(start + tap + 0.5 - center) / widening));
            for (float& weight : std::span(Weights).last(Taps))
                weight /= sum;
        }
    }

    int Count() const { return int(Starts.size()); }

    /// The source pixels of a unit.
    TSpan Covers(int unit) const
    {
        const int begin = Base + unit * Group;
        return {begin, std::min(begin + Group, Limit)};
    }

    /// The destination pixel that Starts[0] belongs to.
    int First = 0;
    int Taps = 1;
    int Group = 1;
    /// The source pixel where unit 0 begins.
    int Base = 0;
    /// The end of the usable source pixels.
    int Limit = 0;
    std::vector<int> Starts;
    std::vector<float> Weights;
};

}  // namespace

void Resample(const TStretch& stretch, bool parallel, const TRowSink& sink)
{
    const TRect& from = stretch.SourceRect;
    const TRect& to = stretch.DestRect;
    const TRect& clip = stretch.Clip;
    if (from.IsEmpty() || to.Intersected(clip).IsEmpty())
        return;
    TAxis columns({from.Left, from.Right}, stretch.Width, {to.Left, to.Right}, {clip.Left, clip.Right}, stretch.Filter,
                  4);
    const TAxis rows({from.Top, from.Bottom}, stretch.Height, {to.Top, to.Bottom}, {clip.Top, clip.Bottom},
                     stretch.Filter, 0);
    if (columns.Count() == 0 || rows.Count() == 0)
        return;

    const int left = columns.Starts.front();
    for (int& start : columns.Starts)
        start -= left;
    // In units of columns.Group source columns.
    const std::size_t sourceWidth = columns.Starts.back() + columns.Taps;
    const std::size_t width = columns.Count();
    const bool nearest = stretch.Filter == sfNearest;
    const std::ptrdiff_t stride = stretch.Width;

    // Averaged units are mixed a piece at a time, so that no row of the whole source is held.
    constexpr int PieceLength = 4096;
    const std::size_t mixedWidth = columns.Group > 1 ? std::min<std::size_t>(columns.Group, PieceLength) : sourceWidth;

    const auto makeRows = [&](int begin, int end) {
        std::vector<TColor32> pixels(width);
        std::vector<float> mixed(nearest ? 0 : 4 * sourceWidth);
        std::vector<float> sums(nearest ? 0 : 4 * width);
        std::vector<float> piece(nearest || columns.Group == 1 ? 0 : 4 * mixedWidth);
        std::vector<float> part(nearest || rows.Group == 1 ? 0 : 4 * mixedWidth);
        std::vector<float> even(nearest || rows.Group == 1 ? 0 : std::min(rows.Group, PieceLength));

        // The vertical pass of destination row y over count source columns from x.
        const auto mixDown = [&](int y, int x, std::size_t count, float* out) {
            const auto weights = std::span(rows.Weights).subspan(std::size_t(y) * rows.Taps, rows.Taps);
            if (rows.Group == 1) {
                HWY_DYNAMIC_DISPATCH(MixRows)
                (stretch.Pixels + std::ptrdiff_t(rows.Starts[y]) * stride + x, stride, weights, out, count);
                return;
            }
            std::fill_n(out, 4 * count, 0.0f);
            for (int tap = 0; tap < rows.Taps; ++tap) {
                const TSpan unit = rows.Covers(rows.Starts[y] + tap);
                std::ranges::fill(even, weights[tap] / float(unit.Length()));
                for (int v = unit.Begin; v < unit.End; v += PieceLength) {
                    const auto taps = std::span(even).first(std::min(unit.End - v, PieceLength));
                    HWY_DYNAMIC_DISPATCH(MixRows)
                    (stretch.Pixels + std::ptrdiff_t(v) * stride + x, stride, taps, part.data(), count);
                    std::transform(out, out + 4 * count, part.data(), out, std::plus());
                }
            }
        };

        for (int y = begin; y < end; ++y) {
            if (nearest) {
                const TColor32* source = stretch.Pixels + std::ptrdiff_t(rows.Starts[y]) * stride + left;
                std::ranges::transform(columns.Starts, pixels.begin(), [&](int x) { return source[x]; });
            } else {
                if (columns.Group == 1) {
                    mixDown(y, left, sourceWidth, mixed.data());
                } else {
                    for (std::size_t i = 0; i < sourceWidth; ++i) {
                        const TSpan unit = columns.Covers(left + int(i));
                        float* average = mixed.data() + 4 * i;
                        std::fill_n(average, 4, 0.0f);
                        for (int x = unit.Begin; x < unit.End; x += PieceLength) {
                            const int count = std::min(unit.End - x, PieceLength);
                            mixDown(y, x, count, piece.data());
                            for (int k = 0; k < 4 * count; ++k)
                                average[k % 4] += piece[k];
                        }
                        for (int channel = 0; channel < 4; ++channel)
                            average[channel] /= float(unit.Length());
                    }
                }
                HWY_DYNAMIC_DISPATCH(MixAcross)
                (mixed.data(), columns.Starts, columns.Weights.data(), columns.Taps, sums.data());
                HWY_DYNAMIC_DISPATCH(Pack)(sums.data(), pixels.data(), width);
            }
            sink(columns.First, rows.First + y, pixels.data(), int(width));
        }
    };

    // A piece should be worth starting a thread for.
    constexpr std::size_t TapsPerPiece = 2'000'000;
    const std::size_t tapsPerRow =
        nearest ? width : sourceWidth * columns.Group * rows.Taps * rows.Group + width * columns.Taps;
    ParallelFor(rows.Count(), parallel ? int(TapsPerPiece / tapsPerRow) : MaxInt, makeRows);
}

}  // namespace Lumora
#endif
