"""Figures of the accuracy atlas: what one plot holds (panels of curves against time, with the
limits the tests hold), drawn with matplotlib's Agg backend into a small PNG."""
import io
from dataclasses import dataclass, field
from typing import List, Optional, Tuple

import numpy as np

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.colors import to_rgb  # noqa: E402
from matplotlib.ticker import LogFormatterSciNotation  # noqa: E402

try:
    from PIL import Image  # Debian's python3-pil, which python3-matplotlib depends on
except ImportError:  # pragma: no cover - the PNG is then written as matplotlib makes it
    Image = None

JD_J2000 = 2451545.0
COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#17becf"]


def years(jd):
    """Julian dates as years (2000.0 at JD 2451545.0, Julian years of 365.25 days)."""
    return 2000.0 + (np.asarray(jd) - JD_J2000) / 365.25


@dataclass
class Curve:
    """One quantity against time.  `dots` draws each sample as a point (for differences that
    swing within a sampling step, where a line would only join aliases)."""
    label: str
    jd: np.ndarray
    values: np.ndarray
    colour: Optional[str] = None
    dots: bool = False

    def largest(self) -> Tuple[float, float]:
        """The largest |value| and the Julian date where it is reached."""
        k = int(np.argmax(np.abs(self.values)))
        return float(abs(self.values[k])), float(self.jd[k])


@dataclass
class Limit:
    """A limit a test holds, drawn as a horizontal line (both signs when `both_signs`), across
    the test's own span [first, last] (Julian dates; None: the whole axis)."""
    label: str
    value: float
    colour: Optional[str] = None
    first: Optional[float] = None
    last: Optional[float] = None
    both_signs: bool = False


@dataclass
class Panel:
    ylabel: str
    unit: str
    curves: List[Curve]
    limits: List[Limit] = field(default_factory=list)
    title: Optional[str] = None
    log: bool = False
    legend_columns: int = 1


@dataclass
class Plot:
    """One PNG: panels on a grid (rows, columns), and what the atlas's page says of it."""
    name: str
    title: str
    panels: List[Panel]
    sentence: str
    grid: Tuple[int, int] = (1, 1)
    size: Tuple[float, float] = (8.0, 4.0)  # inches, at 100 dpi
    notes: List[str] = field(default_factory=list)  # figures for the page beyond the curves' largest


def _style():
    plt.rcParams.update({
        "font.size": 8, "axes.titlesize": 8, "axes.labelsize": 8, "legend.fontsize": 6.5,
        "xtick.labelsize": 7, "ytick.labelsize": 7, "figure.titlesize": 9.5, "lines.linewidth": 0.8,
        "axes.grid": True, "grid.linewidth": 0.4, "grid.alpha": 0.5, "legend.framealpha": 0.85,
        "figure.dpi": 100, "savefig.dpi": 100, "path.simplify": True,
    })


def _draw_panel(axes, panel, x_range):
    for n, curve in enumerate(panel.curves):
        colour = curve.colour or COLOURS[n % len(COLOURS)]
        x, y = years(curve.jd), np.asarray(curve.values)
        if panel.log:
            y = np.where(y > 0, y, np.nan)
        if curve.dots:
            axes.plot(x, y, linestyle="none", marker=".", markersize=1.2, markeredgewidth=0, color=colour,
                      label=curve.label, rasterized=False)
        else:
            axes.plot(x, y, color=colour, label=curve.label)
    sampled = np.concatenate([curve.jd for curve in panel.curves])
    for limit in panel.limits:
        first = sampled.min() if limit.first is None else limit.first
        last = sampled.max() if limit.last is None else limit.last
        colour = limit.colour or "black"
        signs = (1, -1) if limit.both_signs else (1,)
        # A limit over the whole span the panel samples spans the axes, dashed; one over part of
        # it stands out from the data it lies on, dash-dotted.
        whole = first <= sampled.min() + 1 and last >= sampled.max() - 1
        style = dict(linestyle="--", linewidth=1.0) if whole else dict(linestyle="-.", linewidth=1.6)
        for k, sign in enumerate(signs):
            axes.plot(years(np.array([first, last])), [sign * limit.value] * 2, color=colour,
                      label=limit.label if k == 0 else None, **style)
    if panel.log:
        axes.set_yscale("log")
        # Over less than two decades the 2s and 5s between the powers of ten are labelled too.
        axes.yaxis.set_minor_formatter(LogFormatterSciNotation(labelOnlyBase=False, minor_thresholds=(2, 0.4)))
    axes.set_xlim(*x_range)
    axes.set_ylabel("%s (%s)" % (panel.ylabel, panel.unit))
    if panel.title:
        axes.set_title(panel.title)
    handles, labels = axes.get_legend_handles_labels()
    if handles:
        legend = axes.legend(loc="best", markerscale=6, ncol=panel.legend_columns)
        for handle in legend.legend_handles if hasattr(legend, "legend_handles") else legend.legendHandles:
            handle.set_alpha(1.0)


def draw(plot, path):
    """Draw a plot into a PNG at path (indexed colours when Pillow is there: a few tens of KB)."""
    _style()
    rows, columns = plot.grid
    figure, axes = plt.subplots(rows, columns, figsize=plot.size, sharex=True, squeeze=False, layout="constrained")
    figure.get_layout_engine().set(h_pad=0.03, w_pad=0.03, hspace=0.02, wspace=0.02)
    jd = np.concatenate([c.jd for p in plot.panels for c in p.curves])
    span = years(np.array([jd.min(), jd.max()]))
    pad = 0.01 * (span[1] - span[0])
    x_range = (span[0] - pad, span[1] + pad)
    cells = axes.ravel()
    for panel, cell in zip(plot.panels, cells):
        _draw_panel(cell, panel, x_range)
    # The bottom panel of each column carries the year axis; a column whose last cell is empty
    # shows it on the panel above.
    for column in range(columns):
        used = [cell for k, cell in enumerate(axes[:, column]) if k * columns + column < len(plot.panels)]
        for cell in axes[len(used):, column]:
            cell.set_visible(False)
        if used:
            used[-1].set_xlabel("year (TDB)")
            used[-1].tick_params(axis="x", labelbottom=True)
    figure.suptitle(plot.title)
    buffer = io.BytesIO()
    figure.savefig(buffer, format="png", metadata={"Software": None})
    plt.close(figure)
    if Image is None:
        with open(path, "wb") as out:
            out.write(buffer.getvalue())
        return
    image = Image.open(io.BytesIO(buffer.getvalue())).convert("RGB")
    image.quantize(palette=_palette(plot), dither=Image.Dither.NONE).save(path, optimize=True)


def _palette(plot):
    """A palette for the plot's PNG: a ramp of greys (text, axes, grid) and each colour drawn
    blended with the white ground in a few steps (the edges of lines), so that every colour of
    the plot is kept exactly and the file stays small."""
    colours = {"black"}
    for panel in plot.panels:
        colours.update(curve.colour or COLOURS[n % len(COLOURS)] for n, curve in enumerate(panel.curves))
        colours.update(limit.colour or "black" for limit in panel.limits)
    entries = [(v, v, v) for v in np.linspace(0, 255, 16).round().astype(int)]
    for colour in sorted(colours):
        rgb = np.array(to_rgb(colour)) * 255
        for t in (0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.0):
            entries.append(tuple(int(v) for v in np.round(255 + t * (rgb - 255))))
    entries = list(dict.fromkeys(entries))[:256]
    flat = [v for entry in entries for v in entry]
    palette = Image.new("P", (1, 1))
    palette.putpalette(flat + flat[:3] * (256 - len(entries)))
    return palette
