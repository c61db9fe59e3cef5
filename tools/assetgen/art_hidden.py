"""placeholder"""
from registry import art  # noqa: F401
