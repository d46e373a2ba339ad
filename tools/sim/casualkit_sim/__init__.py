"""casualkit's balance driver: seeded bot playthroughs of levels, run as separate processes on a local
pool or a Dask cluster, and a report of win rates, durations and scores (docs/balance.md)."""
