// DrawSprite on the full 697 x 393 field with the bundled sprites, measured against
// - memcpy of the same sprite rows (the limit: one pass over the same bytes), and
// - QPainter with RasterOp_SourceAndDestination / RasterOp_SourceOrDestination on a QImage.
// Each iteration draws one full load: 100 sprites spread over the field, some clipped.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <vector>

#include "core/limits.h"
#include "present/draw.h"

namespace {

struct Sprite {
    zb::Surface base, mask;
    QImage qbase, qmask;
};

zb::Surface toSurface(const QImage& img)
{
    zb::Surface s(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(s.row(y), img.constScanLine(y), sizeof(uint32_t) * img.width());
    return s;
}

// Every base/mask pair of the bundled MOD.
const std::vector<Sprite>& sprites()
{
    static const std::vector<Sprite> all = [] {
        std::vector<Sprite> v;
        const QDir base(ZIMBROOL_MODS "/Zorbleflux/base");
        for (const QString& name : base.entryList({"base*.bmp"}, QDir::Files, QDir::Name)) {
            const QString maskName = "mask" + name.mid(4);
            QImage b = QImage(base.filePath(name)).convertToFormat(QImage::Format_RGB32);
            QImage m = QImage(ZIMBROOL_MODS "/Zorbleflux/mask/" + maskName)
                           .convertToFormat(QImage::Format_RGB32);
            if (b.isNull() || m.isNull())
                continue;
            v.push_back({toSurface(b), toSurface(m), b, m});
        }
        return v;
    }();
    return all;
}

struct Placement {
    const Sprite* sprite;
    int32_t x, y;
};

// 100 placements over the field, a few hanging over each edge.
const std::vector<Placement>& placements()
{
    static const std::vector<Placement> all = [] {
        std::vector<Placement> v;
        const auto& s = sprites();
        for (int i = 0; i < 100; ++i) {
            const int32_t x = (i * 97) % (zb::kFieldWidth + 40) - 20;
            const int32_t y = (i * 61) % (zb::kFieldHeight + 40) - 20;
            v.push_back({&s[i % s.size()], x, y});
        }
        return v;
    }();
    return all;
}

void report(benchmark::State& state)
{
    int64_t pixels = 0;
    for (const Placement& p : placements())
        pixels += int64_t(p.sprite->base.width) * p.sprite->base.height;
    state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_DrawSprite(benchmark::State& state)
{
    const bool mask = state.range(0) != 0;
    zb::Surface field(zb::kFieldWidth, zb::kFieldHeight, 0xFF203040u);
    for (auto _ : state) {
        for (const Placement& p : placements())
            zb::DrawSprite(field, p.sprite->base, p.sprite->mask, p.x, p.y, mask);
        benchmark::DoNotOptimize(field.pixels.data());
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_DrawSprite)->ArgName("mask")->Arg(1)->Arg(0);

// The limit: copy the base rows that DrawSprite would touch, clipped the same way.
void BM_MemcpyRows(benchmark::State& state)
{
    zb::Surface field(zb::kFieldWidth, zb::kFieldHeight, 0xFF203040u);
    for (auto _ : state) {
        for (const Placement& p : placements()) {
            const zb::Surface& b = p.sprite->base;
            const int32_t x0 = std::max(p.x, 0), y0 = std::max(p.y, 0);
            const int32_t x1 = std::min(p.x + b.width, field.width);
            const int32_t y1 = std::min(p.y + b.height, field.height);
            if (x1 <= x0 || y1 <= y0)
                continue;
            for (int32_t y = y0; y < y1; ++y)
                std::memcpy(field.row(y) + x0, b.row(y - p.y) + (x0 - p.x),
                            sizeof(uint32_t) * (x1 - x0));
        }
        benchmark::DoNotOptimize(field.pixels.data());
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_MemcpyRows);

// What a Qt programmer would write.
void BM_QPainterRasterOps(benchmark::State& state)
{
    QImage field(zb::kFieldWidth, zb::kFieldHeight, QImage::Format_RGB32);
    field.fill(0xFF203040u);
    for (auto _ : state) {
        QPainter painter(&field);
        for (const Placement& p : placements()) {
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter.drawImage(p.x, p.y, p.sprite->qmask);
            painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            painter.drawImage(p.x, p.y, p.sprite->qbase);
        }
        painter.end();
        benchmark::DoNotOptimize(field.constBits());
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_QPainterRasterOps);

} // namespace
