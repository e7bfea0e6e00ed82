"""Dates and arrays in, library calls under the lock, numpy results out."""

from __future__ import annotations

import ctypes
import math
from typing import Callable, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

from ._library import LOCK, OK, Index, last_error, library, raise_failure

#: A date or dates: a float, or anything numpy turns into an array of floats.
DateLike = Union[float, npt.ArrayLike]
ArrayLike = npt.ArrayLike
FloatArray = npt.NDArray[np.float64]

MODELS = ("iau", "iers")


def model_prefix(model: str) -> str:
    """'iau' or 'iers' from a model name, case-insensitive."""
    key = str(model).strip().lower()
    if key not in MODELS:
        raise ValueError(f"unknown Earth model {model!r}: expected 'iau' or 'iers'")
    return key


class Dates:
    """Dates (and any numbers given with them) broadcast together and flattened into contiguous
    float64 arrays, one a part.

    A part given as None stays None (the library takes a missing second part of a date as
    zeros).  ``shape`` is the broadcast shape, () for a single date, which also takes in
    ``with_shape`` (the leading shape of states given with the dates).  Parts 0 and 1 are the
    date that a failure names, unless ``dated`` is False (numbers that are not dates)."""

    def __init__(self, *parts: Optional[ArrayLike], with_shape: Tuple[int, ...] = (), dated: bool = True) -> None:
        self.dated = dated
        given = [np.asarray(p, dtype=np.float64) for p in parts if p is not None]
        if not with_shape and all(a.ndim == 0 for a in given):
            # One date: the common case, kept cheap.
            self.shape: Tuple[int, ...] = ()
            self.size = 1
            flat = iter([a.reshape(1) for a in given])
        else:
            self.shape = tuple(np.broadcast_shapes(tuple(with_shape), *(a.shape for a in given)))
            self.size = math.prod(self.shape)
            flat = iter([np.ascontiguousarray(np.broadcast_to(a, self.shape)).reshape(-1) for a in given])
        self.parts: List[Optional[FloatArray]] = [None if p is None else next(flat) for p in parts]

    @property
    def scalar(self) -> bool:
        return self.shape == ()

    def part(self, k: int) -> FloatArray:
        """Part k, zeros when it was not given."""
        p = self.parts[k]
        return np.zeros(self.size) if p is None else p

    def address(self, k: int) -> Optional[int]:
        """Address of part k's buffer for ctypes (None, i.e. NULL, for a part not given)."""
        p = self.parts[k]
        return None if p is None else p.ctypes.data

    def value(self, part: int, k: int) -> float:
        p = self.parts[part] if part < len(self.parts) else None
        return 0.0 if p is None else float(p[k])

    def summed(self) -> "Dates":
        """The same dates as plain Julian dates: the first two parts added."""
        first = self.part(0)
        second = self.parts[1] if len(self.parts) > 1 else None
        return Dates((first if second is None else first + second).reshape(self.shape))

    def fail(self, status: int, message: str, k: Optional[int]) -> None:
        """Raise QarnError for the call at flat position k (None: not tied to one date)."""
        index: Index = None
        date: Optional[float] = None
        if k is not None and k < self.size and not self.scalar:
            index = k if len(self.shape) == 1 else tuple(int(i) for i in np.unravel_index(k, self.shape))
            if self.dated and self.parts and self.parts[0] is not None:
                date = self.value(0, k) + self.value(1, k)
        raise_failure(status, message, index, date)


Invoke = Callable[[ctypes.CDLL, int, "ctypes._CArgObject"], int]


def run_batch(invoke: Invoke, dates: Dates, row_shape: Tuple[int, ...]) -> FloatArray:
    """Call a batch function once for all the dates: ``invoke(lib, out_address, first_failure)``
    makes the call.  On failure QarnError names the first date that failed."""
    width = math.prod(row_shape)
    out = np.empty((dates.size, width), dtype=np.float64)
    failure = ctypes.c_size_t(dates.size)
    with LOCK:
        status = invoke(library(), out.ctypes.data, ctypes.byref(failure))
        message = last_error() if status != OK else ""
    if status != OK:
        dates.fail(status, message, failure.value)
    return out.reshape(dates.shape + row_shape)


def run_each(single: Callable[[ctypes.CDLL, int, int], int], dates: Dates, row_shape: Tuple[int, ...],
             out: Optional[FloatArray] = None) -> FloatArray:
    """Call a single-date function for each date in turn, under one hold of the lock:
    ``single(lib, k, row_address)`` computes flat position k into its row of the results (rows
    of ``out`` when given, which then also carries the inputs of functions working in place)."""
    width = math.prod(row_shape)
    if out is None:
        out = np.empty((dates.size, width), dtype=np.float64)
    base, stride = out.ctypes.data, 8 * width
    status, k, message = OK, 0, ""
    with LOCK:
        lib = library()
        for k in range(dates.size):
            status = single(lib, k, base + k * stride)
            if status != OK:
                message = last_error()
                break
    if status != OK:
        dates.fail(status, message, k)
    return out.reshape(dates.shape + row_shape)


def run_values(function: Callable[[ctypes.CDLL, int], float], dates: Dates) -> Union[float, FloatArray]:
    """A function returning a double (no status) at each date: a float for a single date."""
    with LOCK:
        lib = library()
        values = [function(lib, k) for k in range(dates.size)]
    if dates.scalar:
        return float(values[0])
    return np.array(values, dtype=np.float64).reshape(dates.shape)


def vectors(value: ArrayLike, length: int, what: str) -> FloatArray:
    """An array whose last axis holds `length` numbers (a state, elements), as float64."""
    array = np.asarray(value, dtype=np.float64)
    if array.ndim == 0 or array.shape[-1] != length:
        raise ValueError(f"{what} must have {length} numbers along its last axis, not shape {array.shape}")
    return array


def rows_of(array: FloatArray, shape: Sequence[int]) -> FloatArray:
    """`array` (..., m) broadcast to shape + (m,), as contiguous rows (size, m)."""
    full = np.broadcast_to(array, tuple(shape) + array.shape[-1:])
    return np.ascontiguousarray(full).reshape(-1, array.shape[-1])
